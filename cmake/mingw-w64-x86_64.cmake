# Cross-builds the Windows program on Linux with MinGW-w64 (Debian package
# g++-mingw-w64-x86-64):
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# or `cmake --preset windows`. The tests are left out of the cross-build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RAGOZO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RAGOZO_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${RAGOZO_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${RAGOZO_MINGW_PREFIX}-windres)

# Libraries and headers come from the MinGW-w64 tree only; build tools from
# the host.
set(CMAKE_FIND_ROOT_PATH /usr/${RAGOZO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
