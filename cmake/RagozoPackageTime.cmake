# Run by CPack before each package is made (CPACK_PROJECT_CONFIG_FILE): every
# file and archive member of the package takes the time
# packaging/source-date-epoch.sh gives, so that two builds of the same
# sources give the same bytes.
execute_process(COMMAND sh "${CPACK_RAGOZO_SOURCE_DATE_EPOCH_SCRIPT}"
                OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "packaging/source-date-epoch.sh failed")
endif()
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
# A zip's times are local times: written in UTC, they are the same whatever
# the build machine's zone.
set(ENV{TZ} "UTC0")
