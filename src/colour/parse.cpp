#include "colour/parse.h"

#include "colour/chars.h"
#include "colour/hsl.h"
#include "colour/namedcolours.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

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

constexpr char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `text` is `word` (written in lower case) in either case.
bool isWord(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(),
                      [](char a, char b) { return lowerCase(a) == b; });
}

bool endsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && isWord(text.substr(text.size() - word.size()), word);
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Hex digits after "#": 3 or 4 (each doubled) or 6 or 8, the fourth or last two the alpha.
std::optional<Rgb> hexColour(std::string_view digits) {
    const std::size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8) {
        return std::nullopt;
    }
    std::array<int, 8> d{};
    for (std::size_t i = 0; i < size; ++i) {
        d[i] = hexDigitValue(digits[i]);
        if (d[i] < 0) {
            return std::nullopt;
        }
    }
    if (size <= 4) {
        if (size == 4 && d[3] != 15) {
            return std::nullopt;
        }
        return Rgb{d[0] * 17, d[1] * 17, d[2] * 17};
    }
    if (size == 8 && d[6] * 16 + d[7] != 255) {
        return std::nullopt;
    }
    return Rgb{d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]};
}

bool isSixDigits(std::string_view text) {
    return text.size() == 6 &&
           std::all_of(text.begin(), text.end(), [](char c) { return hexDigitValue(c) >= 0; });
}

// One part of a function: a number, alone, with "%" or with a unit of letters ("deg").
struct Part {
    enum class Kind { Number, Percentage, Dimension };
    double value = 0;
    Kind kind = Kind::Number;
    std::string_view unit;
};

std::optional<Part> part(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        return i > start;
    };
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        ++i;
    }
    const bool whole = digits();
    bool fraction = false;
    if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
        ++i;
        fraction = digits();
    }
    if (!whole && !fraction) {
        return std::nullopt;
    }
    // An exponent only where digits follow the "e": "1em" is a unit.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            i = j;
            digits();
        }
    }
    // from_chars takes no "+", and reads the same in every locale.
    const std::size_t from = text[0] == '+' ? 1 : 0;
    Part result;
    const auto [end, error] = std::from_chars(text.data() + from, text.data() + i, result.value);
    if (error != std::errc() || end != text.data() + i) {
        return std::nullopt; // beyond what a double holds
    }
    const std::string_view rest = text.substr(i);
    if (rest == "%") {
        result.kind = Part::Kind::Percentage;
    } else if (!rest.empty()) {
        if (!std::all_of(rest.begin(), rest.end(), isLetter)) {
            return std::nullopt;
        }
        result.kind = Part::Kind::Dimension;
        result.unit = rest;
    }
    return result;
}

// The parts between a function's brackets: three, and the alpha if there is one.
struct Parts {
    std::array<Part, 3> three;
    std::optional<Part> alpha;
    bool commas = false;
};

// Up to `max` texts between `separator`s; nothing if there are more.
template <std::size_t max>
std::optional<std::array<std::string_view, max>> split(std::string_view text, char separator,
                                                       std::size_t &count) {
    std::array<std::string_view, max> pieces;
    count = 0;
    while (true) {
        if (count == max) {
            return std::nullopt;
        }
        const std::size_t at = text.find(separator);
        pieces[count++] = text.substr(0, at);
        if (at == std::string_view::npos) {
            return pieces;
        }
        text.remove_prefix(at + 1);
    }
}

std::optional<Parts> parts(std::string_view inside) {
    Parts result;
    std::array<std::string_view, 4> texts;
    std::size_t count = 0;
    std::optional<std::string_view> alphaText;
    if (inside.find(',') != std::string_view::npos) {
        result.commas = true;
        const auto pieces = split<4>(inside, ',', count);
        if (!pieces || count < 3) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < count; ++i) {
            texts[i] = trimmed((*pieces)[i]);
        }
        if (count == 4) {
            alphaText = texts[3];
        }
    } else {
        const auto halves = split<2>(inside, '/', count);
        if (!halves) {
            return std::nullopt;
        }
        if (count == 2) {
            alphaText = trimmed((*halves)[1]);
        }
        // Three parts between blanks.
        std::string_view rest = trimmed((*halves)[0]);
        for (std::size_t i = 0; i < 3; ++i) {
            std::size_t end = 0;
            while (end < rest.size() && !isBlank(rest[end])) {
                ++end;
            }
            texts[i] = rest.substr(0, end);
            rest = trimmed(rest.substr(end));
        }
        if (!rest.empty()) {
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const auto p = part(texts[i]);
        if (!p) {
            return std::nullopt;
        }
        result.three[i] = *p;
    }
    if (alphaText) {
        result.alpha = part(*alphaText);
        if (!result.alpha) {
            return std::nullopt;
        }
    }
    return result;
}

// Whether an alpha leaves the colour fully opaque: 1 or 100 %, or more, which is held to them.
bool isOpaque(const std::optional<Part> &alpha) {
    if (!alpha) {
        return true;
    }
    switch (alpha->kind) {
    case Part::Kind::Number:
        return alpha->value >= 1;
    case Part::Kind::Percentage:
        return alpha->value >= 100;
    case Part::Kind::Dimension:
        break;
    }
    return false;
}

std::optional<Rgb> rgbColour(const Parts &p) {
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Part &c = p.three[i];
        if (c.kind == Part::Kind::Dimension || (p.commas && c.kind != p.three[0].kind)) {
            return std::nullopt;
        }
        channels[i] = c.kind == Part::Kind::Number
                          ? roundedChannel(c.value)
                          : roundedChannel(std::clamp(c.value, 0.0, 100.0) * 255 / 100);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

// A hue in degrees, wrapped in its own unit first, so that a huge number of turns stays finite.
std::optional<double> hueDegrees(const Part &hue) {
    if (hue.kind == Part::Kind::Number ||
        (hue.kind == Part::Kind::Dimension && isWord(hue.unit, "deg"))) {
        return std::fmod(hue.value, 360.0);
    }
    if (hue.kind != Part::Kind::Dimension) {
        return std::nullopt;
    }
    if (isWord(hue.unit, "grad")) {
        return std::fmod(hue.value, 400.0) * 0.9;
    }
    if (isWord(hue.unit, "turn")) {
        return std::fmod(hue.value, 1.0) * 360;
    }
    if (isWord(hue.unit, "rad")) {
        return std::fmod(hue.value, 2 * std::numbers::pi) * 180 / std::numbers::pi;
    }
    return std::nullopt;
}

std::optional<Rgb> hslColour(const Parts &p) {
    const auto hue = hueDegrees(p.three[0]);
    if (!hue || p.three[1].kind != Part::Kind::Percentage ||
        p.three[2].kind != Part::Kind::Percentage) {
        return std::nullopt;
    }
    return rgbFromHsl(Hsl{*hue, p.three[1].value, p.three[2].value});
}

// "rgb(...)", "rgba(...)", "hsl(...)" or "hsla(...)".
std::optional<Rgb> functionColour(std::string_view text) {
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || text.back() != ')') {
        return std::nullopt;
    }
    const std::string_view name = text.substr(0, open);
    const bool rgb = isWord(name, "rgb") || isWord(name, "rgba");
    const bool hsl = isWord(name, "hsl") || isWord(name, "hsla");
    if (!rgb && !hsl) {
        return std::nullopt;
    }
    const auto p = parts(text.substr(open + 1, text.size() - open - 2));
    if (!p || !isOpaque(p->alpha)) {
        return std::nullopt;
    }
    return rgb ? rgbColour(*p) : hslColour(*p);
}

// A colour value alone, with no blanks around it.
std::optional<Rgb> colourValue(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() == '#') {
        return hexColour(text.substr(1));
    }
    if (isSixDigits(text)) {
        return hexColour(text);
    }
    if (text.back() == ')') {
        return functionColour(text);
    }
    return namedColour(text);
}

constexpr bool isNameStart(char c) {
    return isLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

constexpr bool isNameChar(char c) {
    return isNameStart(c) || isDigit(c) || c == '-';
}

// A property's name: "color", "-webkit-tap-highlight-color", "--brand".
bool isPropertyName(std::string_view name) {
    std::size_t start = 0;
    if (name.starts_with("--")) {
        start = 2;
        if (name.size() == start) {
            return false;
        }
    } else {
        start = name.starts_with('-') ? 1 : 0;
        if (name.size() == start || !isNameStart(name[start])) {
            return false;
        }
    }
    return std::all_of(name.begin() + std::ptrdiff_t(start), name.end(), isNameChar);
}

// One declaration copied from a style sheet: "color: #ED86C7;".
std::optional<Rgb> declarationColour(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || !isPropertyName(trimmed(text.substr(0, colon)))) {
        return std::nullopt;
    }
    std::string_view value = trimmed(text.substr(colon + 1));
    if (value.ends_with(';')) {
        value = trimmed(value.substr(0, value.size() - 1));
    }
    if (endsWithWord(value, "important")) {
        const std::string_view before =
            trimmed(value.substr(0, value.size() - std::string_view("important").size()));
        if (!before.ends_with('!')) {
            return std::nullopt;
        }
        value = trimmed(before.substr(0, before.size() - 1));
    }
    return colourValue(value);
}

} // namespace

// The blanks of Unicode that are not ASCII, in UTF-8, as they come with a colour copied from a
// web page or a word processor: the no-break space (U+00A0), the spaces from U+2000 to U+200A,
// the narrow no-break space (U+202F), the mathematical space (U+205F), the ideographic space
// (U+3000), the Ogham space mark (U+1680) and the byte order mark (U+FEFF).
std::size_t unicodeBlankAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const std::size_t left = text.size() - at;
    if (left >= 2 && byte(0) == 0xC2 && byte(1) == 0xA0) {
        return 2;
    }
    if (left >= 3 && byte(0) == 0xE2 && byte(1) == 0x80 &&
        ((byte(2) >= 0x80 && byte(2) <= 0x8A) || byte(2) == 0xAF)) {
        return 3;
    }
    if (left >= 3 && byte(0) == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) {
        return 3;
    }
    if (left >= 3 && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
        return 3;
    }
    if (left >= 3 && byte(0) == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) {
        return 3;
    }
    if (left >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        return 3;
    }
    return 0;
}

// The text without blanks around it, ASCII's and Unicode's alike.
std::string_view withoutBlanksAround(std::string_view text) {
    for (bool cut = true; cut;) {
        cut = false;
        text = trimmed(text);
        if (const std::size_t n = text.empty() ? 0 : unicodeBlankAt(text, 0)) {
            text.remove_prefix(n);
            cut = true;
        }
        for (std::size_t n = 2; n <= 3 && n <= text.size(); ++n) {
            if (unicodeBlankAt(text, text.size() - n) == n) {
                text.remove_suffix(n);
                cut = true;
                break;
            }
        }
    }
    return text;
}

// A colour as code writes it: in one pair of quotes ('#ED86C7', "hotpink"), or as a number with
// a 0x prefix (0xED86C7, the six digits in red, green, blue order as everywhere here).
std::optional<Rgb> codeColour(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
        text.back() == text.front()) {
        const std::string_view inner = trimmed(text.substr(1, text.size() - 2));
        if (inner.find(text.front()) != std::string_view::npos) {
            return std::nullopt;
        }
        if (const auto colour = colourValue(inner)) {
            return colour;
        }
        return std::nullopt;
    }
    if (text.size() == 8 && (text.starts_with("0x") || text.starts_with("0X")) &&
        isSixDigits(text.substr(2))) {
        return hexColour(text.substr(2));
    }
    return std::nullopt;
}

std::optional<Rgb> parseColour(std::string_view text) {
    text = withoutBlanksAround(text);
    if (const auto colour = colourValue(text)) {
        return colour;
    }
    if (const auto colour = codeColour(text)) {
        return colour;
    }
    return declarationColour(text);
}

std::string notAColourMessage(std::string_view text) {
    constexpr std::size_t quotedCharacters = 40;
    std::string quoted;
    std::size_t characters = 0;
    bool blank = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t unicodeBlank = unicodeBlankAt(text, i);
        if (unicodeBlank || isBlank(text[i])) {
            blank = true;
            i += unicodeBlank ? unicodeBlank : 1;
            continue;
        }
        // One character: a lead byte and its continuation bytes.
        std::size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        const std::size_t more = blank && !quoted.empty() ? 2 : 1;
        if (characters + more > quotedCharacters) {
            quoted += "\u2026";
            break;
        }
        if (blank && !quoted.empty()) {
            quoted += ' ';
            ++characters;
        }
        blank = false;
        quoted.append(text.substr(i, end - i));
        ++characters;
        i = end;
    }
    return "Not a colour: '" + quoted +
           "'. Paste a hex code such as #ED86C7, rgb(), hsl() or a colour name.";
}

} // namespace colour
