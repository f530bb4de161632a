# The Windows program's version resource, and its packages: a zip (CPack,
# `make package`) and an installer (target ragozo_msi, wixl). Both hold
# ragozo.exe, README.txt for Windows users and LICENSE.txt, with CR LF line
# ends.
enable_language(RC)
configure_file(packaging/windows/ragozo.rc.in ${PROJECT_BINARY_DIR}/ragozo.rc @ONLY)
target_sources(ragozo PRIVATE ${PROJECT_BINARY_DIR}/ragozo.rc)

set(windows_texts ${PROJECT_BINARY_DIR}/windows-texts)
configure_file(packaging/windows/README.txt.in ${windows_texts}/README.txt @ONLY
               NEWLINE_STYLE CRLF)
# LICENSE holds no @ sign: it is copied as it is, with CR LF line ends.
configure_file(LICENSE ${windows_texts}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)

install(TARGETS ragozo RUNTIME DESTINATION .)
install(FILES ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt DESTINATION .)
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME windows-x86_64)
include(CPack)

find_program(RAGOZO_WIXL wixl)
find_program(RAGOZO_MSIBUILD msibuild)
find_program(RAGOZO_FAKETIME faketime)
if(NOT RAGOZO_WIXL OR NOT RAGOZO_MSIBUILD OR NOT RAGOZO_FAKETIME)
  message(STATUS "ragozo: no installer target: wixl, msibuild (msitools) or faketime not found")
  return()
endif()
set(RAGOZO_MSI ${PROJECT_BINARY_DIR}/ragozo-${PROJECT_VERSION}-windows-x86_64.msi)
# The installer's codes: the UpgradeCode is the same for every version, so
# that one version replaces another; the ProductCode and the package's code
# are derived from the version (name-based UUIDs under the UpgradeCode), so
# that two builds of one version give the same installer.
set(RAGOZO_MSI_UPGRADE_CODE F51389A5-6445-403A-97BC-3A3EBC7654DA)
string(UUID RAGOZO_MSI_PRODUCT_CODE NAMESPACE ${RAGOZO_MSI_UPGRADE_CODE}
       NAME "ProductCode ${PROJECT_VERSION}" TYPE SHA1 UPPER)
string(UUID RAGOZO_MSI_PACKAGE_CODE NAMESPACE ${RAGOZO_MSI_UPGRADE_CODE}
       NAME "PackageCode ${PROJECT_VERSION}" TYPE SHA1 UPPER)
configure_file(packaging/windows/ragozo.wxs.in ${windows_texts}/ragozo.wxs @ONLY)
add_custom_command(
  OUTPUT ${RAGOZO_MSI}
  COMMAND sh ${PROJECT_SOURCE_DIR}/packaging/windows/make-msi.sh ${RAGOZO_MSI}
          ${windows_texts}/ragozo.wxs $<TARGET_FILE:ragozo> ${windows_texts}/README.txt
          ${windows_texts}/LICENSE.txt ${CMAKE_STRIP} ${RAGOZO_MSI_PACKAGE_CODE}
  DEPENDS ragozo ${PROJECT_SOURCE_DIR}/packaging/windows/make-msi.sh
          ${PROJECT_SOURCE_DIR}/packaging/source-date-epoch.sh ${PROJECT_SOURCE_DIR}/debian/changelog
          ${windows_texts}/ragozo.wxs ${windows_texts}/README.txt ${windows_texts}/LICENSE.txt
  COMMENT "Building the installer ragozo-${PROJECT_VERSION}-windows-x86_64.msi"
  VERBATIM)
add_custom_target(ragozo_msi DEPENDS ${RAGOZO_MSI})
