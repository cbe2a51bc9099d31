#pragma once
// The character classes that a pasted colour, the settings texts and the hex captions are read
// by, the same in every locale, and the trimming of blanks that the colour reader and the
// settings file share. The classes take a character's code, so that a byte (signed or not), a
// UTF-16 unit or a QChar's code all give the same answer and none is cut to a byte first.

#include <string_view>

namespace colour {

// A blank as the C locale has it: space, tab, line feed, vertical tab, form feed, return.
constexpr bool isBlank(char32_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text without the blanks around it.
constexpr std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The letter in lower case; any other character as it is.
constexpr char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `text` is `word` (written in lower case) in either case.
constexpr bool isWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowerCase(text[i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// A hex digit's value, 0 to 15, in either case; -1 for any other character.
constexpr int hexDigitValue(char32_t c) {
    if (c >= '0' && c <= '9') {
        return int(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return int(c - 'a') + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return int(c - 'A') + 10;
    }
    return -1;
}

// An upper-case hex digit's value, as the program writes hex texts ("0" to "9", "A" to "F");
// -1 for any other character, a lower-case digit included.
constexpr int upperCaseHexDigitValue(char32_t c) {
    return c >= 'a' && c <= 'f' ? -1 : hexDigitValue(c);
}

} // namespace colour
