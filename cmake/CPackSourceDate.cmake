# Read by cpack before it packages (CPACK_PROJECT_CONFIG_FILE, ReproducibleBuild.cmake): the time
# every package records is the last commit's, so that the same commit packs the same bytes.
# A SOURCE_DATE_EPOCH the caller sets is kept.

# A .zip's entries carry their times as the local time of day (DOS times), which the packer reads
# from the time zone: packed in UTC, the zip is the same bytes in every zone.
set(ENV{TZ} UTC)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(date "")
    find_program(MORVANE_GIT git)
    if(MORVANE_GIT)
        execute_process(COMMAND "${MORVANE_GIT}" -C "${CPACK_MORVANE_SOURCE_DIR}" log -1 --format=%ct
            OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(NOT date MATCHES "^[0-9]+$")
        set(date ${CPACK_MORVANE_FALLBACK_DATE})
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${date})
endif()
