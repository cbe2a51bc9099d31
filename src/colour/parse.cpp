#include "colour/parse.h"

#include "colour/chars.h"
#include "colour/hsl.h"
#include "colour/namedcolours.h"
#include "colour/oklab.h"
#include "colour/spaces.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

namespace colour {

namespace {

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSixDigits(std::string_view text) {
    return text.size() == 6 &&
           std::all_of(text.begin(), text.end(), [](char c) { return hexDigitValue(c) >= 0; });
}

// What a colour value reads as: its colour, its alpha (0 to 1) and whether it lay outside sRGB.
struct Reading {
    Rgb colour;
    double alpha = 1;
    bool outside = false;
};

// Hex digits after "#": 3 or 4 (each doubled) or 6 or 8, the fourth or last two the alpha.
std::optional<Reading> hexColour(std::string_view digits) {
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
        return Reading{{d[0] * 17, d[1] * 17, d[2] * 17}, size == 4 ? d[3] / 15.0 : 1};
    }
    return Reading{{d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]},
                   size == 8 ? (d[6] * 16 + d[7]) / 255.0 : 1};
}

constexpr int maxNesting = 32;

// One part of a function, or a calc()'s value: a number, a percentage, an angle in degrees, or
// the keyword "none".
struct Value {
    enum class Type { Number, Percentage, Angle, None };
    Type type = Type::Number;
    double value = 0;
};

// Reads the parts between a function's brackets, as CSS's tokens: a sign belongs to a number
// only when a digit (or a point and a digit) follows it, so that "1 - 2" is a subtraction inside
// calc() and "1 -2" two numbers.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }
    char peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    // Skips blanks; tells whether there were any.
    bool skipBlanks() {
        const std::size_t from = at_;
        while (!atEnd() && isBlank(text_[at_])) {
            ++at_;
        }
        return at_ > from;
    }
    bool take(char c) {
        if (peek() != c) {
            return false;
        }
        ++at_;
        return true;
    }

    // A name: letters, digits and "-", starting with a letter or "-".
    std::string_view name() {
        const std::size_t from = at_;
        if (isLetter(peek()) || (peek() == '-' && isLetter(peek(1)))) {
            while (!atEnd() && (isLetter(peek()) || isDigit(peek()) || peek() == '-')) {
                ++at_;
            }
        }
        return text_.substr(from, at_ - from);
    }

    // A part of a function: a number token, "none" or calc().
    std::optional<Value> part() {
        if (startsNumber()) {
            return numberToken();
        }
        const std::string_view word = name();
        if (isWord(word, "none") && peek() != '(') {
            return Value{Value::Type::None, 0};
        }
        if (isWord(word, "calc") && take('(')) {
            std::optional<Value> result = bracketed();
            if (result && std::isnan(result->value)) {
                result->value = 0; // a calculation that is not a number counts as 0
            }
            return result;
        }
        return std::nullopt;
    }

private:
    bool startsNumber() const {
        std::size_t i = peek() == '+' || peek() == '-' ? 1 : 0;
        if (peek(i) == '.') {
            ++i;
        }
        return isDigit(peek(i));
    }

    // A number, a percentage or an angle; an angle is wrapped in its own unit first, so that a
    // huge number of turns stays finite in degrees.
    std::optional<Value> numberToken() {
        const std::size_t from = at_;
        const auto digits = [&] {
            const std::size_t start = at_;
            while (isDigit(peek())) {
                ++at_;
            }
            return at_ > start;
        };
        if (peek() == '+' || peek() == '-') {
            ++at_;
        }
        digits();
        if (peek() == '.' && isDigit(peek(1))) {
            ++at_;
            digits();
        }
        // An exponent only where digits follow the "e": "1em" is a unit.
        if (peek() == 'e' || peek() == 'E') {
            const std::size_t sign = peek(1) == '+' || peek(1) == '-' ? 1 : 0;
            if (isDigit(peek(1 + sign))) {
                at_ += 1 + sign;
                digits();
            }
        }
        // from_chars takes no "+", and reads the same in every locale.
        const std::size_t start = text_[from] == '+' ? from + 1 : from;
        Value result;
        const auto [end, error] =
            std::from_chars(text_.data() + start, text_.data() + at_, result.value);
        if (error != std::errc() || end != text_.data() + at_) {
            return std::nullopt; // beyond what a double holds
        }
        if (take('%')) {
            result.type = Value::Type::Percentage;
            return result;
        }
        std::size_t unitEnd = at_;
        while (unitEnd < text_.size() && isLetter(text_[unitEnd])) {
            ++unitEnd;
        }
        const std::string_view unit = text_.substr(at_, unitEnd - at_);
        at_ = unitEnd;
        if (unit.empty()) {
            return result;
        }
        result.type = Value::Type::Angle;
        if (isWord(unit, "deg")) {
            result.value = std::fmod(result.value, 360.0);
        } else if (isWord(unit, "grad")) {
            result.value = std::fmod(result.value, 400.0) * 0.9;
        } else if (isWord(unit, "turn")) {
            result.value = std::fmod(result.value, 1.0) * 360;
        } else if (isWord(unit, "rad")) {
            result.value = std::fmod(result.value, 2 * std::numbers::pi) * 180 / std::numbers::pi;
        } else {
            return std::nullopt;
        }
        return result;
    }

    // A sum after its opening bracket, up to and with its closing bracket.
    std::optional<Value> bracketed() {
        if (++depth_ > maxNesting) {
            return std::nullopt;
        }
        skipBlanks();
        std::optional<Value> result = sum();
        skipBlanks();
        if (!result || !take(')')) {
            return std::nullopt;
        }
        --depth_;
        return result;
    }

    std::optional<Value> sum() {
        std::optional<Value> result = product();
        while (result) {
            // "+" and "-" stand between blanks.
            const std::size_t before = at_;
            if (!skipBlanks() || (peek() != '+' && peek() != '-') || !isBlank(peek(1))) {
                at_ = before;
                return result;
            }
            const char op = text_[at_++];
            skipBlanks();
            const std::optional<Value> right = product();
            if (!right || right->type != result->type) {
                return std::nullopt; // like is added only to like
            }
            result->value = op == '+' ? result->value + right->value : result->value - right->value;
        }
        return result;
    }

    std::optional<Value> product() {
        std::optional<Value> result = term();
        while (result) {
            const std::size_t before = at_;
            skipBlanks();
            if (peek() != '*' && peek() != '/') {
                at_ = before;
                return result;
            }
            const char op = text_[at_++];
            skipBlanks();
            const std::optional<Value> right = term();
            if (!right) {
                return std::nullopt;
            }
            if (op == '*') {
                if (result->type != Value::Type::Number && right->type != Value::Type::Number) {
                    return std::nullopt; // a product multiplies by a number
                }
                result->type = result->type == Value::Type::Number ? right->type : result->type;
                result->value *= right->value;
            } else {
                if (right->type != Value::Type::Number) {
                    return std::nullopt; // and divides by one
                }
                result->value /= right->value;
            }
        }
        return result;
    }

    std::optional<Value> term() {
        if (startsNumber()) {
            return numberToken();
        }
        if (take('(')) {
            return bracketed();
        }
        const std::size_t before = at_;
        if (isWord(name(), "calc") && take('(')) {
            return bracketed();
        }
        at_ = before;
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    int depth_ = 0;
};

// The parts between a function's brackets: three (after a space's name in color()), and the
// alpha if there is one.
struct Parts {
    std::string_view space;
    std::array<Value, 3> three;
    std::optional<Value> alpha;
    bool commas = false;
};

std::optional<Parts> parts(std::string_view inside, bool named) {
    Scanner scanner(inside);
    Parts result;
    scanner.skipBlanks();
    if (named) {
        result.space = scanner.name();
        if (result.space.empty() || !scanner.skipBlanks()) {
            return std::nullopt;
        }
    }
    const auto part = [&](Value &value) {
        const std::optional<Value> read = scanner.part();
        if (read) {
            value = *read;
        }
        scanner.skipBlanks();
        return read.has_value();
    };
    if (!part(result.three[0])) {
        return std::nullopt;
    }
    result.commas = scanner.peek() == ',';
    for (std::size_t i = 1; i < 3; ++i) {
        if (result.commas && !scanner.take(',')) {
            return std::nullopt;
        }
        scanner.skipBlanks();
        if (!part(result.three[i])) {
            return std::nullopt;
        }
    }
    if (scanner.take(result.commas ? ',' : '/')) {
        scanner.skipBlanks();
        Value alpha;
        if (!part(alpha)) {
            return std::nullopt;
        }
        result.alpha = alpha;
    }
    if (!scanner.atEnd()) {
        return std::nullopt;
    }
    if (result.commas) {
        // The comma form is the old one, which knows no "none".
        const auto isNone = [](const Value &v) { return v.type == Value::Type::None; };
        if (std::any_of(result.three.begin(), result.three.end(), isNone) ||
            (result.alpha && isNone(*result.alpha))) {
            return std::nullopt;
        }
    }
    return result;
}

// A part that takes a number or a percentage, as a number: a percentage is `hundred` * p / 100,
// "none" is 0; nothing for an angle.
std::optional<double> numberOf(const Value &v, double hundred) {
    switch (v.type) {
    case Value::Type::Number:
        return v.value;
    case Value::Type::Percentage:
        return v.value * hundred / 100;
    case Value::Type::None:
        return 0.0;
    case Value::Type::Angle:
        break;
    }
    return std::nullopt;
}

// A hue in degrees, wrapped onto the circle (an infinite one is 0); nothing for a percentage.
std::optional<double> hueOf(const Value &v) {
    if (v.type == Value::Type::Percentage) {
        return std::nullopt;
    }
    const double degrees = v.type == Value::Type::None ? 0 : v.value;
    return std::isfinite(degrees) ? std::fmod(degrees, 360.0) : 0;
}

// The alpha, held to 0..1.
std::optional<double> alphaOf(const std::optional<Value> &alpha) {
    if (!alpha) {
        return 1.0;
    }
    const std::optional<double> value = numberOf(*alpha, 1);
    if (!value) {
        return std::nullopt;
    }
    return std::clamp(*value, 0.0, 1.0);
}

std::optional<Rgb> rgbColour(const Parts &p) {
    std::array<int, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const Value &c = p.three[i];
        if (c.type == Value::Type::Angle || (p.commas && c.type != p.three[0].type)) {
            return std::nullopt;
        }
        channels[i] = c.type == Value::Type::Percentage
                          ? roundedChannel(std::clamp(c.value, 0.0, 100.0) * 255 / 100)
                          : roundedChannel(c.value);
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

// Saturation, lightness, whiteness or blackness: a percentage, or between blanks a bare number
// of percent.
std::optional<double> percentOf(const Value &v, bool commas) {
    if (commas && v.type != Value::Type::Percentage) {
        return std::nullopt;
    }
    return numberOf(v, 100);
}

std::optional<Rgb> hslColour(const Parts &p) {
    const auto hue = hueOf(p.three[0]);
    const auto saturation = percentOf(p.three[1], p.commas);
    const auto lightness = percentOf(p.three[2], p.commas);
    if (!hue || !saturation || !lightness) {
        return std::nullopt;
    }
    return rgbFromHsl(Hsl{*hue, *saturation, *lightness});
}

std::optional<Rgb> hwbColour(const Parts &p) {
    const auto hue = hueOf(p.three[0]);
    auto white = percentOf(p.three[1], false);
    auto black = percentOf(p.three[2], false);
    if (!hue || !white || !black) {
        return std::nullopt;
    }
    const double w = std::clamp(*white, 0.0, 100.0) / 100;
    const double b = std::clamp(*black, 0.0, 100.0) / 100;
    if (w + b >= 1) {
        const int grey = roundedChannel(w / (w + b) * 255);
        return Rgb{grey, grey, grey};
    }
    // The pure hue, hsl(h 100% 50%), scaled into what whiteness and blackness leave.
    double h = *hue < 0 ? *hue + 360 : *hue;
    const auto channel = [&](double n) {
        const double k = std::fmod(n + h / 30, 12.0);
        const double pure = 0.5 - 0.5 * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
        return roundedChannel((pure * (1 - w - b) + w) * 255);
    };
    return Rgb{channel(0), channel(8), channel(4)};
}

// A colour of the wide spaces, given as its OKLab and its sRGB channels (0 to 1 inside): inside
// sRGB when every channel rounds into 0..255, else gamut-mapped. Nothing where the arithmetic
// left the finite numbers (lab(50 1e300 0)).
std::optional<Reading> wideColour(const Oklab &oklab, const Srgb &srgb) {
    const auto finite = [](const Coordinates<double> &c) {
        return std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); });
    };
    if (!finite(oklab) || !finite(srgb)) {
        return std::nullopt;
    }
    const auto rounds = [](double c) {
        const double v = std::floor(c * 255 + 0.5 + 1e-9);
        return v >= 0 && v <= 255;
    };
    if (std::all_of(srgb.begin(), srgb.end(), rounds)) {
        return Reading{rgbFromSrgb(srgb)};
    }
    return Reading{rgbFromSrgb(gamutMappedToSrgb(oklchFromOklab(oklab))), 1, true};
}

Srgb srgbFromXyzD65(const Coordinates<double> &xyz) {
    const Coordinates<double> linear = linearSrgbFromXyzD65(xyz);
    return {srgbFromLinear(linear[0]), srgbFromLinear(linear[1]), srgbFromLinear(linear[2])};
}

// lab(), lch(), oklab() and oklch(): `polar` for the last part a hue; `lightness` what 100 %
// of L is, `chroma` what 100 % of a, b or C is.
std::optional<Reading> labColour(const Parts &p, bool ok, bool polar) {
    const double lightnessScale = ok ? 1 : 100;
    const double chromaScale = ok ? 0.4 : (polar ? 150 : 125);
    const auto lightness = numberOf(p.three[0], lightnessScale);
    const auto second = numberOf(p.three[1], chromaScale);
    const auto third = polar ? hueOf(p.three[2]) : numberOf(p.three[2], chromaScale);
    if (p.commas || !lightness || !second || !third) {
        return std::nullopt;
    }
    const double l = std::clamp(*lightness, 0.0, lightnessScale);
    Coordinates<double> lab{l, *second, *third};
    if (polar) {
        lab = ok ? oklabFromOklch<double>({l, std::max(*second, 0.0), *third})
                 : labFromLch({l, std::max(*second, 0.0), *third});
    }
    if (ok) {
        return wideColour(lab, srgbFromOklab(lab));
    }
    const Coordinates<double> xyz = xyzD65FromLab(lab);
    return wideColour(oklabFromXyzD65(xyz), srgbFromXyzD65(xyz));
}

std::optional<Reading> spaceColour(const Parts &p) {
    const std::optional<ColourSpace> space = colourSpaceNamed(p.space);
    if (!space || p.commas) {
        return std::nullopt;
    }
    Coordinates<double> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c = numberOf(p.three[i], 1);
        if (!c) {
            return std::nullopt;
        }
        channels[i] = *c;
    }
    const Coordinates<double> xyz = xyzD65FromSpace(*space, channels);
    // sRGB's own channels as they are, rather than there and back through XYZ.
    return wideColour(oklabFromXyzD65(xyz),
                      *space == ColourSpace::Srgb ? channels : srgbFromXyzD65(xyz));
}

// A colour function: "rgb(...)", "hsl(...)", "oklch(...)", "color(...)" and the others.
std::optional<Reading> functionColour(std::string_view text) {
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos || text.back() != ')') {
        return std::nullopt;
    }
    const std::string_view name = text.substr(0, open);
    const std::string_view inside = text.substr(open + 1, text.size() - open - 2);
    enum class Form { Rgb, Hsl, Hwb, Lab, Lch, Oklab, Oklch, Color };
    struct Named {
        std::string_view name;
        Form form;
    };
    static constexpr Named forms[] = {
        {"rgb", Form::Rgb},     {"rgba", Form::Rgb},    {"hsl", Form::Hsl}, {"hsla", Form::Hsl},
        {"hwb", Form::Hwb},     {"lab", Form::Lab},     {"lch", Form::Lch}, {"oklab", Form::Oklab},
        {"oklch", Form::Oklch}, {"color", Form::Color},
    };
    const auto found = std::find_if(std::begin(forms), std::end(forms),
                                    [&](const Named &f) { return isWord(name, f.name); });
    if (found == std::end(forms)) {
        return std::nullopt;
    }
    const std::optional<Parts> p = parts(inside, found->form == Form::Color);
    if (!p) {
        return std::nullopt;
    }
    const std::optional<double> alpha = alphaOf(p->alpha);
    if (!alpha) {
        return std::nullopt;
    }
    std::optional<Reading> reading;
    const auto plain = [](std::optional<Rgb> rgb) {
        return rgb ? std::optional(Reading{*rgb}) : std::nullopt;
    };
    switch (found->form) {
    case Form::Rgb:
        reading = plain(rgbColour(*p));
        break;
    case Form::Hsl:
        reading = plain(hslColour(*p));
        break;
    case Form::Hwb:
        reading = p->commas ? std::nullopt : plain(hwbColour(*p));
        break;
    case Form::Lab:
        reading = labColour(*p, false, false);
        break;
    case Form::Lch:
        reading = labColour(*p, false, true);
        break;
    case Form::Oklab:
        reading = labColour(*p, true, false);
        break;
    case Form::Oklch:
        reading = labColour(*p, true, true);
        break;
    case Form::Color:
        reading = spaceColour(*p);
        break;
    }
    if (reading) {
        reading->alpha = *alpha;
    }
    return reading;
}

// A colour value alone, with no blanks around it.
std::optional<Reading> colourValue(std::string_view text) {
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
    if (isWord(text, "transparent")) {
        return Reading{{0, 0, 0}, 0};
    }
    if (const std::optional<Rgb> named = namedColour(text)) {
        return Reading{*named};
    }
    return std::nullopt;
}

// A colour value and where it stands in the text, for the note.
struct Found {
    Reading reading;
    std::string_view written;
};

std::optional<Found> foundValue(std::string_view text) {
    if (const std::optional<Reading> reading = colourValue(text)) {
        return Found{*reading, text};
    }
    return std::nullopt;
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

// A variable's name after its "$" or "@": "chart-1", "brand".
bool isVariableName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), isNameChar);
}

// One declaration copied from a style sheet ("color: #ED86C7 !important"), or a variable of
// SCSS ("$brand: #ED86C7 !default") or Less ("@brand: #ED86C7"), its semicolon taken off.
std::optional<Found> declarationColour(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view property = trimmed(text.substr(0, colon));
    const bool scss = property.starts_with('$');
    const bool less = property.starts_with('@');
    if (scss || less ? !isVariableName(property.substr(1)) : !isPropertyName(property)) {
        return std::nullopt;
    }
    // The flags at the end, each once: "!important" after a property, "!default" and "!global"
    // after an SCSS variable.
    std::string_view value = trimmed(text.substr(colon + 1));
    bool important = false;
    bool byDefault = false;
    bool global = false;
    for (std::size_t bang; (bang = value.rfind('!')) != std::string_view::npos;) {
        const std::string_view word = trimmed(value.substr(bang + 1));
        bool *flag = nullptr;
        if (!scss && !less && isWord(word, "important")) {
            flag = &important;
        } else if (scss && isWord(word, "default")) {
            flag = &byDefault;
        } else if (scss && isWord(word, "global")) {
            flag = &global;
        }
        if (!flag || *flag) {
            return std::nullopt;
        }
        *flag = true;
        value = trimmed(value.substr(0, bang));
    }
    return foundValue(value);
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

namespace {

// A colour as code writes it: in one pair of quotes ('#ED86C7', "hotpink"), or as a number with
// a 0x prefix (0xED86C7, the six digits in red, green, blue order as everywhere here).
std::optional<Found> codeColour(std::string_view text) {
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') &&
        text.back() == text.front()) {
        const std::string_view inner = trimmed(text.substr(1, text.size() - 2));
        if (inner.find(text.front()) != std::string_view::npos) {
            return std::nullopt;
        }
        return foundValue(inner);
    }
    if (text.size() == 8 && (text.starts_with("0x") || text.starts_with("0X")) &&
        isSixDigits(text.substr(2))) {
        return Found{*hexColour(text.substr(2)), text};
    }
    return std::nullopt;
}

// Longer texts name no colour: no colour needs more, and the reading stays quick and small
// whatever is pasted.
constexpr std::size_t maxTextLength = 4096;

// The text with each comment a blank: "/* ... */" (an open one runs to the end), and "//" to the
// end of its line where it stands at the start, after a blank or after ";", as SCSS and Less
// write it.
std::string withoutComments(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, 2) == "/*") {
            const std::size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
            out += ' ';
        } else if (text.substr(i, 2) == "//" &&
                   (i == 0 || isBlank(text[i - 1]) || text[i - 1] == ';')) {
            const std::size_t end = text.find('\n', i);
            i = end == std::string_view::npos ? text.size() : end;
            out += ' ';
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The text without the semicolons (and blanks) at its end: "#333;", "color: red;;".
std::string_view withoutSemicolons(std::string_view text) {
    text = trimmed(text);
    while (text.ends_with(';')) {
        text = trimmed(text.substr(0, text.size() - 1));
    }
    return text;
}

// The text on one line, its blanks run together and none around it, cut to `most` characters
// (UTF-8) with an ellipsis.
std::string oneLine(std::string_view text, std::size_t most) {
    std::string line;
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
        const std::size_t more = blank && !line.empty() ? 2 : 1;
        if (characters + more > most) {
            line += "\u2026";
            break;
        }
        if (blank && !line.empty()) {
            line += ' ';
            ++characters;
        }
        blank = false;
        line.append(text.substr(i, end - i));
        ++characters;
        i = end;
    }
    return line;
}

// An alpha below 1 with the fewest decimals, at least two, that neither reach 1 nor, above 0,
// fall to 0: 0.5 for #ED86C780, 0.996 for #ED86C7FE.
std::string alphaText(double alpha) {
    std::string text;
    for (int decimals = 2; decimals <= 6; ++decimals) {
        text = figureText(alpha, decimals);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back < 1 && (back > 0 || alpha == 0)) {
            break;
        }
    }
    return text;
}

} // namespace

PastedColour readPastedColour(std::string_view text) {
    PastedColour pasted;
    text = withoutBlanksAround(text);
    if (text.size() > maxTextLength) {
        return pasted;
    }
    const std::string plain = withoutComments(text);
    const std::string_view value = withoutSemicolons(withoutBlanksAround(plain));
    std::optional<Found> found = foundValue(value);
    if (!found) {
        found = codeColour(value);
    }
    if (!found) {
        found = declarationColour(value);
    }
    if (!found) {
        return pasted;
    }
    pasted.colour = found->reading.colour;
    pasted.written = std::string(found->written);
    if (found->reading.alpha < 1) {
        pasted.kind = PastedColour::Kind::Translucent;
        pasted.alpha = found->reading.alpha;
    } else {
        pasted.kind = PastedColour::Kind::Colour;
        pasted.outsideSrgb = found->reading.outside;
    }
    return pasted;
}

std::optional<Rgb> parseColour(std::string_view text) {
    const PastedColour pasted = readPastedColour(text);
    if (pasted.kind != PastedColour::Kind::Colour) {
        return std::nullopt;
    }
    return pasted.colour;
}

std::string pastedColourNote(const PastedColour &pasted, std::string_view text, TextCame came) {
    switch (pasted.kind) {
    case PastedColour::Kind::Colour:
        return pasted.outsideSrgb ? "Outside sRGB: shown as the nearest sRGB colour " +
                                        styleHexText(pasted.colour) + "."
                                  : "";
    case PastedColour::Kind::Translucent:
        return oneLine(pasted.written, 40) + " has transparency (alpha " + alphaText(pasted.alpha) +
               "); the chart takes opaque colours only.";
    case PastedColour::Kind::NotAColour:
        break;
    }
    return notAColourMessage(text, came);
}

std::string notAColourMessage(std::string_view text, TextCame came) {
    return "Not a colour: '" + oneLine(text, 40) +
           (came == TextCame::Typed
                ? "'. Type a hex code such as ED86C7, rgb(), hsl() or a colour name."
                : "'. Paste a hex code such as #ED86C7, rgb(), hsl() or a colour name.");
}

} // namespace colour
