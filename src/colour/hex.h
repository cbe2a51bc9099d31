#pragma once
// How a colour is held and written: three channel values, the colour number a picture box
// takes as its background, and the six-digit hex text that web pages use.

#include <cstdint>
#include <string>

namespace colour {

// A channel value: 0 to 255, the position of one of the red, green and blue scroll bars.
inline constexpr int channelMin = 0;
inline constexpr int channelMax = 255;

// A colour number: red + 256 * green + 65536 * blue, red in the low byte, the top byte zero.
using ColourNumber = std::int32_t;

// Holds a channel value to 0..255, so that no value outside it is ever painted or written.
constexpr int clampChannel(int value) {
    return value < channelMin ? channelMin : (value > channelMax ? channelMax : value);
}

constexpr ColourNumber colourNumber(int red, int green, int blue) {
    return clampChannel(red) + 256 * clampChannel(green) + 65536 * clampChannel(blue);
}

// A colour as its three channel values.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

constexpr int redOf(ColourNumber number) {
    return number & 0xFF;
}
constexpr int greenOf(ColourNumber number) {
    return (number >> 8) & 0xFF;
}
constexpr int blueOf(ColourNumber number) {
    return (number >> 16) & 0xFF;
}

// A one-character text gets a leading "0"; every other text, the empty one and one of three or
// more characters included, comes back unchanged.
std::string PadHex(std::string text);

// The channel value in base 16, upper case, two digits ("00" to "FF").
std::string channelHexText(int value);

constexpr Rgb rgbOf(ColourNumber number) {
    return {redOf(number), greenOf(number), blueOf(number)};
}

// Red, green and blue channel hex texts joined in that order, with nothing around them.
// Always built from the channels, never from the colour number, which orders them the other way.
std::string colourHexText(int red, int green, int blue);
std::string colourHexText(Rgb colour);

// The forms a style sheet takes: "#ED86C7" and "rgb(237, 134, 199)".
std::string styleHexText(Rgb colour);
std::string styleRgbText(Rgb colour);

// The hsl() form: "hsl(322.1, 74.1%, 72.7%)". The three numbers are whole where that text names
// this very colour by exact arithmetic, no channel within a millionth of a half (a browser may
// round a tie either way), as "hsl(0, 100%, 50%)" does for FF0000; otherwise all three have one
// decimal (#008099, whose whole-number green is exactly 127.5, is "hsl(189.8, 100.0%, 30.0%)").
// A hue that rounds to 360 is written 0; a grey has hue 0 and saturation 0.
std::string styleHslText(Rgb colour);

// The oklch() form in CSS Color 4's blank-separated syntax, lightness in percent:
// "oklch(75.07% 0.14727 342.73)". Each figure has the fewest decimals (up to 2 for L, 5 for C
// and 2 for h) with which the text reads back, by CSS Color 4's conversion, as this very colour
// with no channel within a millionth of a half; a grey (C rounds to 0) has hue 0.
std::string styleOklchText(Rgb colour);

// A figure with `decimals` decimals, its trailing zeros dropped: "62.8", "0.25768", "0".
std::string figureText(double value, int decimals);

} // namespace colour
