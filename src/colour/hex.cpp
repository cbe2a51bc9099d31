#include "colour/hex.h"

#include "colour/hsl.h"
#include "colour/parse.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace colour {

namespace {

// Writes a figure held in units of 1 / scale (scale 1 or 10) with as many decimals.
char *writeFigure(char *out, long figure, long scale) {
    out = std::to_chars(out, out + 8, figure / scale).ptr;
    if (scale != 1) {
        *out++ = '.';
        *out++ = char('0' + figure % scale);
    }
    return out;
}

// The hsl() text with its numbers rounded to units of 1 / scale; a hue of 360 is the hue 0.
std::string hslText(Hsl hsl, long scale) {
    const long hue = std::lround(hsl.hue * double(scale)) % (360 * scale);
    const long saturation = std::lround(hsl.saturation * double(scale));
    const long lightness = std::lround(hsl.lightness * double(scale));
    std::array<char, 32> text{}; // "hsl(359.9, 100.0%, 100.0%)" at the longest
    char *out = std::copy_n("hsl(", 4, text.data());
    out = writeFigure(out, hue, scale);
    out = std::copy_n(", ", 2, out);
    out = writeFigure(out, saturation, scale);
    out = std::copy_n("%, ", 3, out);
    out = writeFigure(out, lightness, scale);
    out = std::copy_n("%)", 2, out);
    return std::string(text.data(), out);
}

} // namespace

std::string PadHex(std::string text) {
    if (text.size() == 1) {
        return "0" + text;
    }
    return text;
}

std::string channelHexText(int value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    const int v = clampChannel(value);
    // Base-16 digits without leading zeros, then padded to two.
    std::string text;
    if (v >= 16) {
        text += digits[v / 16];
    }
    text += digits[v % 16];
    return PadHex(text);
}

namespace {

// Each channel value's two digits, as channelHexText writes them, made once when the program is
// built: a redraw writes 33 colour texts, which would otherwise make and join three texts each.
constexpr std::array<std::array<char, 2>, 256> channelDigits = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<std::array<char, 2>, 256> table{};
    for (int v = 0; v < 256; ++v) {
        table[std::size_t(v)] = {digits[v / 16], digits[v % 16]};
    }
    return table;
}();

} // namespace

std::string colourHexText(int red, int green, int blue) {
    const auto &r = channelDigits[std::size_t(clampChannel(red))];
    const auto &g = channelDigits[std::size_t(clampChannel(green))];
    const auto &b = channelDigits[std::size_t(clampChannel(blue))];
    return {r[0], r[1], g[0], g[1], b[0], b[1]};
}

std::string colourHexText(Rgb colour) {
    return colourHexText(colour.red, colour.green, colour.blue);
}

std::string styleHexText(Rgb colour) {
    std::string text = colourHexText(colour);
    text.insert(text.begin(), '#');
    return text;
}

std::string styleRgbText(Rgb colour) {
    return "rgb(" + std::to_string(clampChannel(colour.red)) + ", " +
           std::to_string(clampChannel(colour.green)) + ", " +
           std::to_string(clampChannel(colour.blue)) + ")";
}

std::string styleHslText(Rgb colour) {
    const Rgb held{clampChannel(colour.red), clampChannel(colour.green), clampChannel(colour.blue)};
    const Hsl hsl = hslOf(held);
    std::string whole = hslText(hsl, 1);
    if (parseColour(whole) == held) {
        return whole;
    }
    return hslText(hsl, 10);
}

} // namespace colour
