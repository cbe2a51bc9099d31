# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix threads, which Qt's and the
# program's std::thread and std::mutex need).
#
# The Windows Qt is the one scripts/windows-qt builds; set MORVANE_QT_WINDOWS to use another.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MORVANE_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MORVANE_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MORVANE_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MORVANE_MINGW}-windres)

if(NOT MORVANE_QT_WINDOWS)
    if(DEFINED ENV{MORVANE_QT_WINDOWS})
        set(MORVANE_QT_WINDOWS "$ENV{MORVANE_QT_WINDOWS}")
    else()
        execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-qt" --prefix
            OUTPUT_VARIABLE MORVANE_QT_WINDOWS OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
endif()
set(MORVANE_QT_WINDOWS "${MORVANE_QT_WINDOWS}" CACHE PATH "Prefix of the Qt built for Windows")
# The toolchain file is read again for every try_compile, which gets only these variables.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORVANE_QT_WINDOWS)

set(CMAKE_FIND_ROOT_PATH /usr/${MORVANE_MINGW} ${MORVANE_QT_WINDOWS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# moc, rcc and uic are the machine's own, of the same version.
set(QT_HOST_PATH /usr)
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH
    OUTPUT_VARIABLE MORVANE_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${MORVANE_MULTIARCH}/cmake)
