# Installation and the packages that `make package` builds with CPack: on
# POSIX systems the Debian package, in the Windows build a zip with the
# program, README, LICENSE and the manual page rendered as text.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME ragozo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ragozo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hungarian verb conjugation drill for the terminal")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ragozo)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  install(TARGETS ragozo RUNTIME DESTINATION .)
  install(FILES README.md LICENSE DESTINATION .)

  # The manual page as plain UTF-8 text (no terminal escapes, no overstriking),
  # rendered with the build machine's groff.
  find_program(RAGOZO_GROFF groff)
  if(RAGOZO_GROFF)
    set(manual_text ${CMAKE_CURRENT_BINARY_DIR}/ragozo-manual.txt)
    add_custom_command(
      OUTPUT ${manual_text}
      COMMAND ${RAGOZO_GROFF} -K utf8 -t -man -Tutf8 -P-cbou ${PROJECT_SOURCE_DIR}/man/ragozo.1
              > ${manual_text}
      DEPENDS ${PROJECT_SOURCE_DIR}/man/ragozo.1
      COMMENT "Rendering the manual page as text"
      VERBATIM)
    add_custom_target(ragozo_manual_text ALL DEPENDS ${manual_text})
    install(FILES ${manual_text} DESTINATION .)
  else()
    message(STATUS "ragozo: no groff, the manual page is left out of the zip")
  endif()

  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  include(CPack)
  return()
endif()

install(TARGETS ragozo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES man/ragozo.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package. Debian's own files (copyright, changelog, lintian
# overrides) and the compressed manual page are put into the package's tree by
# RagozoDebianFiles.cmake, after CPack has installed the project there.
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian requires an address; the changelog's entries name the same.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ragozo developers <ragozo@packages.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The extended description under the summary, its lines within 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Asks for a Hungarian verb of back vowel harmony, the grammatical number and
the person, and prints the present-tense indefinite form. Runs on a terminal
or with its answers given on standard input.")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/RagozoDebianFiles.cmake)
set(CPACK_RAGOZO_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)

# A static program needs nothing of the system at run time: no shared
# libraries and, since its character conversions are tables in the program,
# no glibc conversion modules either, so the package depends on nothing. A
# dynamically linked one gets its dependencies computed.
if(NOT (RAGOZO_LINK STREQUAL "static-pie" OR RAGOZO_LINK STREQUAL "static"))
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
