#include "colour/hex.h"

namespace colour {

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

std::string colourHexText(int red, int green, int blue) {
    return channelHexText(red) + channelHexText(green) + channelHexText(blue);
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

} // namespace colour
