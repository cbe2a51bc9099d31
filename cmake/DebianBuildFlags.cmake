# Debian's hardening, as a Debian package is built with it: dpkg-buildflags with every hardening
# feature on (Debian 12's defaults link with relro but not with immediate binding). CMake reads
# CXXFLAGS and LDFLAGS from the environment but not CPPFLAGS, where _FORTIFY_SOURCE lives, so
# the build asks dpkg-buildflags itself, on every Linux build with optimisation (fortified
# functions need it) where dpkg-buildflags is found. The optimisation level, the debug
# information and the build-path maps stay the build type's and ReproducibleBuild.cmake's.
# The fuzz preset turns it off: its sanitizers check every access themselves.
if(CMAKE_CROSSCOMPILING OR NOT UNIX OR APPLE)
    return()
endif()
find_program(MORVANE_DPKG_BUILDFLAGS dpkg-buildflags)
set(MORVANE_HARDENED OFF)
option(MORVANE_DEBIAN_HARDENING "Build with dpkg-buildflags' hardening flags" ON)
if(NOT MORVANE_DEBIAN_HARDENING OR NOT MORVANE_DPKG_BUILDFLAGS)
    return()
endif()

set(packaged_configs "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${MORVANE_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^(-O.*|-g|-ffile-prefix-map=.*)$")
    if(kind STREQUAL LDFLAGS)
        add_link_options("$<${packaged_configs}:${flags}>")
    else()
        add_compile_options("$<${packaged_configs}:${flags}>")
    endif()
endforeach()
# Builds of these types are hardened: the package test holds lintian to that.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    set(MORVANE_HARDENED ON)
endif()
