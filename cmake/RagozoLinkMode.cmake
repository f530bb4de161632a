# How the program links its run-time libraries. Start-up is dominated by the
# dynamic loader when libstdc++ comes as a shared library; a static
# position-independent executable starts as fast as /bin/true and keeps
# address space layout randomisation; `make bench` measures each mode (see
# bench/results.md). Static builds stay fast only because no iconv module is
# loaded: the locales' character sets are carried in the program (a static
# program that loads a conversion module loads a second libc with it and
# needs the very glibc it was linked with).
#   dynamic         shared libstdc++, libgcc and libc
#   static-runtime  static libstdc++ and libgcc, shared libc
#   static-pie      everything static, position independent
#   static          everything static, at a fixed address
# Sanitizer and fuzzing builds need `dynamic`.
include(CheckLinkerFlag)

# A plain build links dynamically, as a distribution's package must (its C
# library is updated on its own). The builds that ask for a static program
# say so: the tarball for other Linux systems (packaging/linux/configure.sh)
# and the Makefile's build, whose start-up the benchmark measures. Static
# linking is a GNU/Linux matter (macOS has no static C library, and other
# systems' toolchains take other options).
set(RAGOZO_LINK dynamic CACHE STRING
    "How ragozo links: dynamic, static-runtime, static-pie or static")
set_property(CACHE RAGOZO_LINK PROPERTY STRINGS dynamic static-runtime static-pie static)

if(RAGOZO_LINK STREQUAL "static-pie")
  check_linker_flag(CXX -static-pie RAGOZO_HAVE_STATIC_PIE)
  if(NOT RAGOZO_HAVE_STATIC_PIE)
    message(STATUS "ragozo: -static-pie is not available, linking static-runtime")
    set(RAGOZO_LINK "static-runtime")
  endif()
endif()

# Applies the link mode to an executable and the libraries it is built from.
function(ragozo_apply_link_mode target)
  if(RAGOZO_LINK STREQUAL "static-runtime")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  elseif(RAGOZO_LINK STREQUAL "static-pie")
    foreach(part IN LISTS ARGN)
      target_compile_options(${part} PRIVATE -fPIE)
    endforeach()
    target_compile_options(${target} PRIVATE -fPIE)
    target_link_options(${target} PRIVATE -static-pie)
  elseif(RAGOZO_LINK STREQUAL "static")
    target_link_options(${target} PRIVATE -static)
  elseif(NOT RAGOZO_LINK STREQUAL "dynamic")
    message(FATAL_ERROR "RAGOZO_LINK must be dynamic, static-runtime, static-pie or static")
  endif()
  # Release builds (the default of a build without a type) are optimised for
  # size and drop the sections nothing refers to; other types, None among them
  # (what a distribution's build passes with its own flags), add nothing: a run's peak memory follows the program's size (the kernel maps the
  # pages around those it touches), and the one loop that takes time, reading
  # an answer byte by byte, runs as fast at -Os (bench/results.md).
  foreach(part IN ITEMS ${target} ${ARGN})
    target_compile_options(${part} PRIVATE
                           $<$<CONFIG:Release>:-Os -ffunction-sections -fdata-sections>)
  endforeach()
  target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-Wl,--gc-sections>)
endfunction()
