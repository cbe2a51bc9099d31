// The stand-in for the user's browser and mail program under Wine, registered as the open
// command for https and mailto:  record_link.exe LOG ITEM
// Appends the item it was handed, exactly as Windows passed it, to LOG as a line of UTF-8.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t *text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

} // namespace

int main() {
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 3)
        return 2;
    FILE *log = _wfopen(arguments[1], L"ab");
    if (log == nullptr)
        return 1;
    const std::string line = utf8(arguments[2]) + "\n";
    std::fwrite(line.data(), 1, line.size(), log);
    std::fclose(log);
    LocalFree(arguments);
    return 0;
}
