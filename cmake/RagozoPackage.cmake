# Installation and the packages that `make package` builds: on Linux the
# Debian package (with CPack, from a dynamically linked build, see
# packaging/debian/configure.sh) and the static program as a tarball; in the
# Windows build a zip (CPack) and an installer (wixl). Every package carries
# the version of project().
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME ragozo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The ragozo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hungarian verb conjugation drill for the terminal")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ragozo)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
# The time every package's files carry (packaging/source-date-epoch.sh).
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/RagozoPackageTime.cmake)
set(CPACK_RAGOZO_SOURCE_DATE_EPOCH_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/source-date-epoch.sh)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/RagozoWindowsPackage.cmake)
  return()
endif()

# The manual page, with the project's version in its title line.
set(RAGOZO_MANUAL_PAGE ${PROJECT_BINARY_DIR}/ragozo.1)
configure_file(man/ragozo.1.in ${RAGOZO_MANUAL_PAGE} @ONLY)

install(TARGETS ragozo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${RAGOZO_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package. Debian's own files (copyright, changelog, lintian
# overrides), the compressed manual page and the file times are set by
# RagozoDebianFiles.cmake, after CPack has installed the project into the
# package's tree.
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
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/RagozoDebianFiles.cmake)
set(CPACK_RAGOZO_DEBIAN_DIR ${PROJECT_SOURCE_DIR}/packaging/debian)
set(CPACK_RAGOZO_STRIP ${CMAKE_STRIP})
# A dynamically linked program depends on the packages of the shared libraries
# it names (dpkg-shlibdeps); a static one needs nothing of the system.
if(NOT (RAGOZO_LINK STREQUAL "static-pie" OR RAGOZO_LINK STREQUAL "static"))
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(${CMAKE_CURRENT_LIST_DIR}/RagozoTarball.cmake)
endif()
