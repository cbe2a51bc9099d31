# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS,
# ReproducibleBuild.cmake). The folders that cpack and the installation make on their way get
# the umask's modes: 0775 under Debian's usual umask for users, 0700 under a private one, which
# would leave the installed folders unreadable to other users. Every folder becomes 0755, as
# Debian's folders are; the files' modes are set by their install() rules already.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(folders "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(path IN LISTS staged)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        list(APPEND folders "${path}")
    endif()
endforeach()
file(CHMOD ${folders} DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
