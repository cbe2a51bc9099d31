#include "colour/parse.h"

#include "colour/chars.h"

#include <array>

namespace colour {

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Hex digits, each one after another; nothing if any is not one.
std::optional<std::array<int, 6>> hexDigits(std::string_view text) {
    std::array<int, 6> digits{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = hexDigitValue(text[i]);
        if (digits[i] < 0) {
            return std::nullopt;
        }
    }
    return digits;
}

std::optional<Rgb> hexColour(std::string_view text, bool hasHash) {
    if (text.size() == 6) {
        if (const auto d = hexDigits(text)) {
            return Rgb{(*d)[0] * 16 + (*d)[1], (*d)[2] * 16 + (*d)[3], (*d)[4] * 16 + (*d)[5]};
        }
    } else if (text.size() == 3 && hasHash) {
        if (const auto d = hexDigits(text)) {
            return Rgb{(*d)[0] * 17, (*d)[1] * 17, (*d)[2] * 17};
        }
    }
    return std::nullopt;
}

// A channel of "rgb(...)": one to three decimal digits, 0 to 255, with blanks around them.
std::optional<int> decimalChannel(std::string_view text) {
    text = trimmed(text);
    if (text.empty() || text.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value > channelMax) {
        return std::nullopt;
    }
    return value;
}

bool startsWithRgb(std::string_view text) {
    return text.size() >= 4 && (text[0] == 'r' || text[0] == 'R') &&
           (text[1] == 'g' || text[1] == 'G') && (text[2] == 'b' || text[2] == 'B') &&
           text[3] == '(';
}

std::optional<Rgb> rgbColour(std::string_view text) {
    if (!startsWithRgb(text) || text.back() != ')') {
        return std::nullopt;
    }
    std::string_view inside = text.substr(4, text.size() - 5);
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const std::size_t comma = inside.find(',');
        const bool last = i + 1 == channels.size();
        // Exactly two commas: the last channel runs to the bracket.
        if (last != (comma == std::string_view::npos)) {
            return std::nullopt;
        }
        const auto value = decimalChannel(inside.substr(0, comma));
        if (!value) {
            return std::nullopt;
        }
        channels[i] = *value;
        inside = last ? std::string_view() : inside.substr(comma + 1);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

} // namespace

std::optional<Rgb> parseColour(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == '#') {
        return hexColour(text.substr(1), true);
    }
    if (text.size() == 6) {
        return hexColour(text, false);
    }
    return rgbColour(text);
}

} // namespace colour
