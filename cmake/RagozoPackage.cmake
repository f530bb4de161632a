# Installation and the packages (packaging/build-packages.sh, `make package`):
# on Linux the install rules the Debian and RPM packages use (debian/,
# packaging/rpm/) and, in a static build, the program as a tarball; in the
# Windows build a zip (CPack) and an installer (wixl). Every package carries
# the version of project().
include(GNUInstallDirs)

# Installed folders are 0755 whatever the umask of the build, so that the
# packages made from them do not depend on it.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  set(CPACK_PACKAGE_NAME ragozo)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_VENDOR "The ragozo developers")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hungarian verb conjugation drill for the console")
  set(CPACK_PACKAGE_INSTALL_DIRECTORY ragozo)
  set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
  set(CPACK_STRIP_FILES ON)
  # The time every file of the zip carries (packaging/source-date-epoch.sh).
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/RagozoPackageTime.cmake)
  set(CPACK_RAGOZO_SOURCE_DATE_EPOCH_SCRIPT ${PROJECT_SOURCE_DIR}/packaging/source-date-epoch.sh)
  include(${CMAKE_CURRENT_LIST_DIR}/RagozoWindowsPackage.cmake)
  return()
endif()

# The manual page, with the project's version in its title line.
set(RAGOZO_MANUAL_PAGE ${PROJECT_BINARY_DIR}/ragozo.1)
configure_file(man/ragozo.1.in ${RAGOZO_MANUAL_PAGE} @ONLY)

install(TARGETS ragozo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${RAGOZO_MANUAL_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  include(${CMAKE_CURRENT_LIST_DIR}/RagozoTarball.cmake)
endif()
