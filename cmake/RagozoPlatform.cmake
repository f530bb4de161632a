# The platform layer: each platform is one folder of src/platform with a
# CMakeLists.txt that calls ragozo_platform() once.
#
#   ragozo_platform(<name>
#     WHEN <condition>          the builds this back end serves, as in if()
#     [PORTABLE <source>...]    parts without the system's headers: also built
#                               into the host's unit tests
#     SYSTEM <source>...        the parts that need the system
#     [DEFINITIONS <def>...]    compile definitions for the system parts
#     [LIBRARIES <lib>...])     the project's shared helpers it uses (ragozo_vt)
#
# The back end whose condition holds becomes the library ragozo_platform,
# which the program links; its name is left in RAGOZO_PLATFORM. Every back
# end's portable sources are collected for the unit tests, whose cases for a
# back end live in tests/platform/<name>/.
function(ragozo_platform name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "WHEN;PORTABLE;SYSTEM;DEFINITIONS;LIBRARIES")
  list(TRANSFORM arg_PORTABLE PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set_property(GLOBAL APPEND PROPERTY RAGOZO_PLATFORMS ${name})
  set_property(GLOBAL PROPERTY RAGOZO_PORTABLE_SOURCES_${name} ${arg_PORTABLE})
  if(NOT (${arg_WHEN}))
    return()
  endif()
  if(TARGET ragozo_platform)
    message(FATAL_ERROR "Both ${RAGOZO_PLATFORM} and ${name} serve this build")
  endif()
  add_library(ragozo_platform STATIC ${arg_PORTABLE} ${arg_SYSTEM})
  target_compile_definitions(ragozo_platform PRIVATE ${arg_DEFINITIONS})
  target_link_libraries(ragozo_platform PUBLIC ragozo_core ${arg_LIBRARIES} PRIVATE ragozo_warnings)
  set(RAGOZO_PLATFORM ${name} CACHE INTERNAL "The back end of this build")
endfunction()
