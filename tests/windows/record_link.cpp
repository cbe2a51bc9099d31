// The stand-in for the user's browser and mail program under Wine, registered as the open
// command for https and mailto:  record_link.exe LOG ITEM
// Appends the item it was handed, exactly as Windows passed it, to LOG as a line of UTF-8.
#include "utf8.h"

#include <shellapi.h>

#include <cstdio>
#include <string>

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
