#include "colour/hex.h"

#include "colour/hsl.h"
#include "colour/oklab.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace colour {

namespace {

// Writes a figure held in units of 1 / scale (scale 1, 10 or 100) with as many decimals.
char *writeFigure(char *out, long figure, long scale) {
    out = std::to_chars(out, out + 8, figure / scale).ptr;
    if (scale != 1) {
        *out++ = '.';
        for (long unit = scale / 10; unit >= 1; unit /= 10) {
            *out++ = char('0' + figure / unit % 10);
        }
    }
    return out;
}

// The hsl() text of figures in units of 1 / scale.
std::string hslText(long hue, long saturation, long lightness, long scale) {
    std::array<char, 40> text{}; // "hsl(359.99, 100.00%, 100.00%)" at the longest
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

// Each channel value's two digits, as channelHexText writes them, made once at the first call:
// a redraw writes 33 colour texts, which would otherwise make and join three texts each. (Made
// at the first call rather than as the program loads, so that no order of loading can read it
// before it is made.)
const std::array<std::array<char, 2>, 256> &channelDigits() {
    static const std::array<std::array<char, 2>, 256> table = [] {
        std::array<std::array<char, 2>, 256> digits{};
        for (int v = 0; v < 256; ++v) {
            const std::string text = channelHexText(v);
            digits[std::size_t(v)] = {text[0], text[1]};
        }
        return digits;
    }();
    return table;
}

} // namespace

std::string colourHexText(int red, int green, int blue) {
    const auto &digits = channelDigits();
    const auto &r = digits[std::size_t(clampChannel(red))];
    const auto &g = digits[std::size_t(clampChannel(green))];
    const auto &b = digits[std::size_t(clampChannel(blue))];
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
    // Whole numbers where they name the colour exactly, else one decimal; two decimals are the
    // last resort should one decimal land within a millionth of a half.
    for (const long scale : {1L, 10L, 100L}) {
        // A hue that rounds to 360 is written 0 (FF0001's 359.76 in whole numbers). Such a text
        // never names its colour, though: a hue that close below 360 has green below blue, and
        // hue 0 makes them equal; and no hue reaches 359.95, so a decimal never rounds to 360.
        const long hue = std::lround(hsl.hue * double(scale)) % (360 * scale);
        const long saturation = std::lround(hsl.saturation * double(scale));
        const long lightness = std::lround(hsl.lightness * double(scale));
        if (scale == 100 || exactRgbFromHsl(hue, saturation, lightness, scale) == held) {
            return hslText(hue, saturation, lightness, scale);
        }
    }
    return {};
}

namespace {

// The linear-light values between which a channel's sRGB value, times 255, lies at least a
// millionth from either half around it: the range in which a colour's channel names it exactly.
// Made at the first oklch() copy, which start-up does not make.
struct LinearRange {
    double low;
    double high;
};
const std::array<LinearRange, 256> &exactLinearRanges() {
    static const std::array<LinearRange, 256> ranges = [] {
        std::array<LinearRange, 256> table{};
        for (int v = 0; v < 256; ++v) {
            table[std::size_t(v)] = {linearFromSrgb((v - 0.5 + 1e-6) / 255),
                                     linearFromSrgb((v + 0.5 - 1e-6) / 255)};
        }
        return table;
    }();
    return ranges;
}

// A figure rounded to `decimals` decimals (0 to 9), as the reader will read its text back.
double roundedTo(double value, int decimals) {
    static constexpr std::array<double, 10> scales{1e0, 1e1, 1e2, 1e3, 1e4,
                                                   1e5, 1e6, 1e7, 1e8, 1e9};
    const double scale = scales[std::size_t(decimals)];
    return std::round(value * scale) / scale;
}

// The oklch() figures of a colour with some decimals each, and whether they name the colour.
class OklchFigures {
public:
    OklchFigures(Rgb colour) : colour_(colour), exact_(oklchOf(colour)) {}

    // L in percent, C and h, each rounded to its decimals; a chroma of 0 has hue 0, and a hue
    // that rounds to 360 is 0.
    Oklch rounded(const std::array<int, 3> &decimals) const {
        const double chroma = roundedTo(exact_[1], decimals[1]);
        double hue = chroma == 0 ? 0 : roundedTo(exact_[2], decimals[2]);
        if (hue >= 360) {
            hue = 0;
        }
        return {roundedTo(exact_[0] * 100, decimals[0]), chroma, hue};
    }

    // Whether the figures read back as the colour by CSS Color 4's conversion, no channel
    // within a millionth of a half. The hue's cosine and sine are kept while only L and C change.
    bool namesColour(const std::array<int, 3> &decimals) {
        const Oklch figures = rounded(decimals);
        if (figures[2] != hue_) {
            hue_ = figures[2];
            const Oklab unit = oklabFromOklch<double>({0, 1, hue_});
            cos_ = unit[1];
            sin_ = unit[2];
        }
        const Coordinates<double> linear =
            linearSrgbFromOklab<double>({figures[0] / 100, figures[1] * cos_, figures[1] * sin_});
        const std::array<int, 3> channels{colour_.red, colour_.green, colour_.blue};
        const std::array<LinearRange, 256> &ranges = exactLinearRanges();
        for (std::size_t i = 0; i < 3; ++i) {
            const LinearRange &range = ranges[std::size_t(channels[i])];
            if (!(linear[i] >= range.low && linear[i] <= range.high)) {
                return false;
            }
        }
        return true;
    }

private:
    Rgb colour_;
    Oklch exact_;
    double hue_ = -1;
    double cos_ = 0;
    double sin_ = 0;
};

} // namespace

std::string styleOklchText(Rgb colour) {
    const Rgb held{clampChannel(colour.red), clampChannel(colour.green), clampChannel(colour.blue)};
    OklchFigures figures(held);
    // 2, 5 and 2 decimals name every colour; more only as a safeguard. Then each figure in turn
    // takes the fewest decimals that still name the colour, the others keeping theirs.
    std::array<int, 3> decimals{2, 5, 2};
    while (!figures.namesColour(decimals) && decimals[1] < 9) {
        decimals = {decimals[0] + 1, decimals[1] + 1, decimals[2] + 1};
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const int most = decimals[i];
        for (decimals[i] = 0; decimals[i] < most; ++decimals[i]) {
            if (figures.namesColour(decimals)) {
                break;
            }
        }
    }
    const Oklch written = figures.rounded(decimals);
    return "oklch(" + figureText(written[0], decimals[0]) + "% " +
           figureText(written[1], decimals[1]) + " " +
           figureText(written[1] == 0 ? 0 : written[2], decimals[2]) + ")";
}

std::string figureText(double value, int decimals) {
    std::array<char, 48> text{};
    char *end = std::to_chars(text.data(), text.data() + text.size(), value,
                              std::chars_format::fixed, decimals)
                    .ptr;
    if (decimals > 0) {
        while (end[-1] == '0') {
            --end;
        }
        if (end[-1] == '.') {
            --end;
        }
    }
    return std::string(text.data(), end);
}

} // namespace colour
