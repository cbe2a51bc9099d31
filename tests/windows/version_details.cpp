// The version details of a Windows file, as Explorer's properties list them, read through
// Windows' own version API:  version_details.exe FILE
// Writes one line of UTF-8 for each detail the file has, `Name=Value`: the fixed file and
// product versions, then the texts of its first language. Exits 1 if the file has none.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const wchar_t *text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    return result;
}

void put(const std::string &line) {
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

std::string dotted(DWORD high, DWORD low) {
    return std::to_string(HIWORD(high)) + "." + std::to_string(LOWORD(high)) + "." +
           std::to_string(HIWORD(low)) + "." + std::to_string(LOWORD(low));
}

} // namespace

int main() {
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2)
        return 2;
    const DWORD size = GetFileVersionInfoSizeW(arguments[1], nullptr);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoW(arguments[1], 0, size, data.data())) {
        std::fprintf(stderr, "no version details\n");
        return 1;
    }
    void *value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(data.data(), L"\\", &value, &length) && length >= sizeof(VS_FIXEDFILEINFO)) {
        const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
        put("fixed FileVersion=" + dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
        put("fixed ProductVersion=" + dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
    }
    struct Translation {
        WORD language, codePage;
    };
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) ||
        length < sizeof(Translation)) {
        std::fprintf(stderr, "no language\n");
        return 1;
    }
    const auto *translation = static_cast<const Translation *>(value);
    wchar_t block[64];
    std::swprintf(block, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language,
                  translation->codePage);
    for (const wchar_t *name :
         {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
          L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        const std::wstring path = std::wstring(block) + name;
        if (VerQueryValueW(data.data(), path.c_str(), &value, &length) && length > 0)
            put(utf8(name) + "=" + utf8(static_cast<const wchar_t *>(value)));
    }
    LocalFree(arguments);
    return 0;
}
