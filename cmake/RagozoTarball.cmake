# The statically linked program as a tarball for other Linux systems
# (target ragozo_tarball, `make package`): ragozo-<version>-linux-<arch>.tar.gz
# with the stripped program, the manual page, a README, LICENSE and the
# licences of the C and C++ run-time libraries linked into the program, taken
# from the build machine's Debian copyright files.
if(NOT (RAGOZO_LINK STREQUAL "static-pie" OR RAGOZO_LINK STREQUAL "static"))
  message(STATUS "ragozo: no tarball target: the program is not linked statically")
  return()
endif()

set(RAGOZO_TARBALL_NAME ragozo-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
set(RAGOZO_TARBALL ${PROJECT_BINARY_DIR}/${RAGOZO_TARBALL_NAME}.tar.gz)
set(tarball_inputs
  ${PROJECT_SOURCE_DIR}/packaging/linux/README
  ${PROJECT_SOURCE_DIR}/LICENSE
  ${PROJECT_SOURCE_DIR}/packaging/linux/make-tarball.sh
  ${PROJECT_SOURCE_DIR}/packaging/source-date-epoch.sh
  ${PROJECT_SOURCE_DIR}/debian/changelog
  ${RAGOZO_MANUAL_PAGE})
add_custom_command(
  OUTPUT ${RAGOZO_TARBALL}
  COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/linux/make-tarball.sh ${RAGOZO_TARBALL}
          $<TARGET_FILE:ragozo> ${RAGOZO_MANUAL_PAGE} ${CMAKE_STRIP}
  DEPENDS ragozo ${tarball_inputs}
  COMMENT "Packing ${RAGOZO_TARBALL_NAME}.tar.gz"
  VERBATIM)
add_custom_target(ragozo_tarball DEPENDS ${RAGOZO_TARBALL})
