# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) once the project is installed into the
# Debian package's tree: adds what Debian requires of a package's files, from
# packaging/debian/, compresses the manual page, strips what Debian's
# packaging helpers strip.
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
if(NOT EXISTS "${root}/bin/ragozo")
  message(FATAL_ERROR "no program in the package tree ${root}")
endif()

# The changelog's latest entry must be the version being packaged.
set(version "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
file(STRINGS "${CPACK_RAGOZO_DEBIAN_DIR}/changelog" latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^${CPACK_PACKAGE_NAME} \\(${version}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog has no entry for ${version} at the top")
endif()

# gzip -9n: the best compression and no time stamp, so the same input gives
# the same package.
function(ragozo_gzip source destination)
  execute_process(COMMAND gzip -9nc "${source}" OUTPUT_FILE "${destination}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${source} failed")
  endif()
  file(CHMOD "${destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

file(MAKE_DIRECTORY "${doc}" "${root}/share/lintian/overrides")
file(COPY_FILE "${CPACK_RAGOZO_DEBIAN_DIR}/copyright" "${doc}/copyright")
ragozo_gzip("${CPACK_RAGOZO_DEBIAN_DIR}/changelog" "${doc}/changelog.Debian.gz")
file(COPY_FILE "${CPACK_RAGOZO_DEBIAN_DIR}/lintian-overrides"
     "${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")

# What Debian's packaging helpers strip besides the symbols: the compilers'
# version notes.
execute_process(COMMAND "${CPACK_RAGOZO_STRIP}" --remove-section=.comment --remove-section=.note "${root}/bin/ragozo"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "strip ${root}/bin/ragozo failed")
endif()

set(manual "${root}/share/man/man1/ragozo.1")
ragozo_gzip("${manual}" "${manual}.gz")
file(REMOVE "${manual}")
