# Run by cpack on each package it made, before it copies it out (CPACK_POST_BUILD_SCRIPTS,
# ReproducibleBuild.cmake). CPack writes the three members of a .deb (debian-binary,
# control.tar.gz, data.tar.gz) with the modes the umask gives its temporary files, 0664 under
# umask 002, 0600 under 077; dpkg ignores them, but they make the package's bytes depend on the
# umask. Each member's mode in its ar header becomes 0644, the mode dpkg-deb writes.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    file(SIZE "${package}" end)
    set(header 8) # after "!<arch>\n"
    while(header LESS end)
        # An ar header: name 16, time 12, owner 6, group 6, mode 8, size 10, "`\n".
        file(READ "${package}" fields OFFSET ${header} LIMIT 60)
        string(SUBSTRING "${fields}" 48 10 size)
        string(STRIP "${size}" size)
        if(NOT size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at byte ${header}")
        endif()
        math(EXPR mode "${header} + 40")
        execute_process(
            COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=\"$2\" conv=notrunc status=none"
                sh "${package}" ${mode}
            COMMAND_ERROR_IS_FATAL ANY)
        math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
