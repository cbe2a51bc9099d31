# What the Windows program needs beside morvane-rgb.exe at run time, for the tests under Wine and
# for the installer alike. windeployqt is not part of this cross-built Qt, so the files are named
# here.
#   MORVANE_WINDOWS_DLLS       the compiler's run-time DLLs and Qt's Core, Gui and Widgets
#   MORVANE_WINDOWS_PLUGINS    pairs of a Qt plugin's target and the folder beside the program
#                              where Qt looks for it (Qt searches the program's own folder)
#   MORVANE_WINDOWS_DLL_DIRS   the folders those DLLs come from, for Wine's search path

set(MORVANE_WINDOWS_DLLS)
# g++'s own libraries: the C++ library, the unwinder and the posix threads under std::thread.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND MORVANE_WINDOWS_DLLS "${path}")
endforeach()
foreach(module Core Gui Widgets)
    get_target_property(path Qt6::${module} IMPORTED_LOCATION_RELEASE)
    list(APPEND MORVANE_WINDOWS_DLLS "${path}")
endforeach()

# The Windows platform, the native look of the controls, and .ico files (the window icons); the
# .bmp of the colour band is read by Qt Gui itself.
set(MORVANE_WINDOWS_PLUGINS
    Qt6::QWindowsIntegrationPlugin platforms
    Qt6::QWindowsVistaStylePlugin styles
    Qt6::QICOPlugin imageformats)

set(MORVANE_WINDOWS_DLL_DIRS)
foreach(path IN LISTS MORVANE_WINDOWS_DLLS)
    get_filename_component(dir "${path}" DIRECTORY)
    list(APPEND MORVANE_WINDOWS_DLL_DIRS "${dir}")
endforeach()
list(REMOVE_DUPLICATES MORVANE_WINDOWS_DLL_DIRS)
