# The same commit builds the same packages, byte for byte, wherever it is cloned, whenever and
# under whatever umask: nothing a package holds depends on the build's folders, the time of the
# checkout or of the build, or the permissions new files get. tests/install/reproducible.sh
# checks it.

# Build paths: __FILE__ and the debug information (whose bytes the linker's Build ID covers, so
# a stripped program would still differ) name the source and build folders as `.`. The build
# folder comes last, so that its map is the one taken for the build folder inside the sources.
# Debug builds keep the real paths, for the debugger.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(packaged_configs "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    add_compile_options(
        "$<${packaged_configs}:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
        "$<${packaged_configs}:-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>")
endif()

# Windows programs and DLLs carry a link time in their headers; mingw's ld writes 0 instead.
if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp)
endif()

# Modes: every folder in a package is 0755 under any umask (cmake/CPackModes.cmake), and the
# three members of a .deb are 0644 (cmake/CPackDebMembers.cmake); the files' modes are their
# install() rules'.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CPackModes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CPackDebMembers.cmake)

# Times: CPack (the .deb's and the .zip's file times), the strip of the Windows DLLs and the tools
# it runs read SOURCE_DATE_EPOCH. Unless the caller sets it, cpack sets it to the time of the last
# commit (cmake/CPackSourceDate.cmake), or, without git, to this fixed time: the first release's
# date in data/changelog, 2026-12-24 12:00 UTC.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackSourceDate.cmake)
set(CPACK_MORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_MORVANE_FALLBACK_DATE 1798113600)
