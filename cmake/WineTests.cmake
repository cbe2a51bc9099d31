# The Windows test programs run under Wine: CTest starts each through build/wine-run (from
# tests/windows/wine-run.in), which uses a Wine prefix of the build's own, build/wine-prefix,
# made on first use; scripts/windows-test removes it before each run, so every run starts from
# a new one. Wine finds the DLLs through WINEPATH.
find_program(MORVANE_WINE wine REQUIRED)
set(wine_path)
foreach(dir IN LISTS MORVANE_WINDOWS_DLL_DIRS)
    string(REPLACE "/" "\\\\" dir "Z:${dir}")
    list(APPEND wine_path "${dir}")
endforeach()
list(JOIN wine_path ";" MORVANE_WINEPATH)
string(REPLACE "/" "\\\\" MORVANE_WINE_FONTDIR "Z:/usr/share/fonts/truetype/liberation")
set(MORVANE_WINEPREFIX ${PROJECT_BINARY_DIR}/wine-prefix)
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.in ${PROJECT_BINARY_DIR}/wine-run
    @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
