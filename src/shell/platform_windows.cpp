// Windows: the real ShellExecuteA, found in shell32.dll by name at the first call through a
// binding, and the ANSI code page through WideCharToMultiByte. The program itself does not
// import ShellExecuteA; Qt's start-up has already loaded shell32, so the first call only finds
// the loaded library and the routine in it.

#include "shell/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>

namespace shell::platform {

namespace {

// ShellExecuteA as Windows declares it: WINAPI, with its result as an HINSTANCE.
using ShellExecuteAType = HINSTANCE(WINAPI *)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);

ShellExecuteAType shellExecute = nullptr;

// Calls ShellExecuteA with its own calling convention, so the binding table needs none;
// the HINSTANCE it gives back only carries the shell's number.
std::int32_t callShellExecute(WindowHandle window, const char *verb, const char *file,
                              const char *parameters, const char *directory, int showCommand) {
    const HINSTANCE result = shellExecute(reinterpret_cast<HWND>(window), verb, file, parameters,
                                          directory, showCommand);
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(result));
}

} // namespace

ShellRoutine resolveShellRoutine(const char *library, const char *entry) {
    const HMODULE module = LoadLibraryA(library);
    if (module == nullptr)
        return nullptr;
    const FARPROC address = GetProcAddress(module, entry);
    if (address == nullptr) {
        FreeLibrary(module);
        return nullptr;
    }
    // The library stays loaded for the rest of the run.
    shellExecute = reinterpret_cast<ShellExecuteAType>(reinterpret_cast<void (*)()>(address));
    return &callShellExecute;
}

std::string toAnsi(std::u16string_view text) {
    if (text.empty())
        return {};
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string ansi(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, length, ansi.data(), size, nullptr, nullptr);
    return ansi;
}

} // namespace shell::platform
