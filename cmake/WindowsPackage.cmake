# What a Windows user gets: an installer (CPack's NSIS generator, makensis from Debian's nsis)
# that puts the program into Program Files with a Start-menu entry, and a portable .zip of the
# same files. Both hold the program, the DLLs it needs and Qt's plugins (WindowsRuntime.cmake).
#   cmake --build --preset windows --target package
# writes build/windows/morvane-rgb-VERSION-win64.exe and .zip.

install(FILES ${MORVANE_WINDOWS_DLLS} DESTINATION .)
set(shipped_dlls)
foreach(dll IN LISTS MORVANE_WINDOWS_DLLS)
    get_filename_component(name "${dll}" NAME)
    list(APPEND shipped_dlls ${name})
endforeach()
list(LENGTH MORVANE_WINDOWS_PLUGINS count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET MORVANE_WINDOWS_PLUGINS ${i} plugin)
    list(GET MORVANE_WINDOWS_PLUGINS ${j} folder)
    install(FILES $<TARGET_FILE:${plugin}> DESTINATION ${folder})
    list(APPEND shipped_dlls ${folder}/$<TARGET_FILE_NAME:${plugin}>)
endforeach()
# g++'s and Qt's DLLs and the plugins come with their symbols, which only a debugger reads: the
# installed copies go without (a third of the package; the build's own copies keep them).
foreach(name IN LISTS shipped_dlls)
    install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION . RENAME copyright.txt)

set(CPACK_GENERATOR NSIS ZIP)
# CPack hands its variables to the installer script exactly as set here, quotes and backslashes
# of registry paths included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_FILE_NAME morvane-rgb-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Morvane RGB")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Morvane RGB")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/data/copyright)
# The Start-menu entry, which takes its icon from the program itself.
set(CPACK_PACKAGE_EXECUTABLES morvane-rgb "Morvane RGB")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME "Morvane RGB")
set(CPACK_NSIS_DISPLAY_NAME "Morvane RGB")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/morvane-rgb.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/morvane-rgb.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME morvane-rgb.exe)
set(CPACK_NSIS_URL_INFO_ABOUT https://www.morvane.example)
set(CPACK_NSIS_CONTACT support@morvane.example)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# A 64-bit installer for a 64-bit program: it needs no 32-bit Windows layer (nor Wine's), and it
# writes to the 64-bit Program Files and registry view.
set(CPACK_NSIS_DEFINES "Unicode true\nTarget amd64-unicode")
# The installer records no file times (its files get the time of their installation), so that
# the same commit makes the same installer.
string(APPEND CPACK_NSIS_DEFINES "\nSetDateSave off")
# The Uninstall key says how much the program takes, as Windows' list of programs shows it: the
# installed folder's size in KiB, measured once the files are in.
string(APPEND CPACK_NSIS_DEFINES "\n!include FileFunc.nsh")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  WriteRegDWORD SHCTX \"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\" \"EstimatedSize\" $0")
# The uninstaller removes the files, the folder and the Start-menu entry it made; the user's
# settings (HKEY_CURRENT_USER\Software\Morvane RGB) are the user's and stay.
# The installer keeps its folder in HKEY_LOCAL_MACHINE\Software\Morvane\Morvane RGB. CPack's
# uninstaller removes that key only after these lines, so they remove it first, and then the
# maker's key, unless another program of the maker keeps something in it.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\"
  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")

# The installer's own version details, as a file's properties list them: the product's name,
# version, maker and copyright notice are the program's (src/app/morvane-rgb.rc.in).
set(installer_version ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0)
foreach(line
        "VIProductVersion ${installer_version}"
        "VIFileVersion ${installer_version}"
        "VIAddVersionKey /LANG=1033 ProductName \"${CPACK_NSIS_PACKAGE_NAME}\""
        "VIAddVersionKey /LANG=1033 ProductVersion \"${PROJECT_VERSION}\""
        "VIAddVersionKey /LANG=1033 FileVersion \"${PROJECT_VERSION}\""
        "VIAddVersionKey /LANG=1033 CompanyName \"${CPACK_PACKAGE_VENDOR}\""
        "VIAddVersionKey /LANG=1033 LegalCopyright \"${MORVANE_COPYRIGHT}\""
        "VIAddVersionKey /LANG=1033 FileDescription \"${CPACK_NSIS_PACKAGE_NAME} installer\"")
    string(APPEND CPACK_NSIS_DEFINES "\n${line}")
endforeach()
