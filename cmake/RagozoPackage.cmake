# Installation (the program and its manual page) and the Debian package that
# `make package` builds with CPack.
include(GNUInstallDirs)

install(FILES man/ragozo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ragozo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hungarian verb conjugation drill for the terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Asks for a Hungarian verb of back vowel harmony, the grammatical number and the person, and prints the present-tense indefinite form.")
set(CPACK_PACKAGE_CONTACT "ragozo maintainers <ragozo@example.org>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ragozo)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)

# A statically linked program still loads glibc's character conversion
# modules for locales other than UTF-8, and those must come from the glibc it
# was linked with; a dynamically linked one gets its dependencies computed.
if(RAGOZO_LINK STREQUAL "static-pie" OR RAGOZO_LINK STREQUAL "static")
  execute_process(COMMAND getconf GNU_LIBC_VERSION OUTPUT_VARIABLE ragozo_libc
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(ragozo_libc MATCHES "([0-9]+)\\.([0-9]+)")
    math(EXPR ragozo_libc_next "${CMAKE_MATCH_2} + 1")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6 (>= ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}), libc6 (<< ${CMAKE_MATCH_1}.${ragozo_libc_next})")
  endif()
else()
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
