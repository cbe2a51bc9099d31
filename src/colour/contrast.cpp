#include "colour/contrast.h"

#include "colour/namedcolours.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace colour {

namespace {

// Each channel value's linear light, worked out once: every colour's luminance is three
// lookups.
const std::array<double, 256> &linearChannels() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t v = 0; v < t.size(); ++v) {
            const double c = double(v) / 255;
            t[v] = c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

constexpr std::string_view separator = " \u00B7 ";

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};

// The levels' thresholds in hundredths, highest first.
struct Threshold {
    int hundredths;
    ContrastLevel level;
};
constexpr std::array<Threshold, 3> thresholds{{
    {700, ContrastLevel::Aaa},
    {450, ContrastLevel::Aa},
    {300, ContrastLevel::AaLarge},
}};

std::string textOn(Rgb background, std::string_view name, Rgb text) {
    const double ratio = contrastRatio(text, background);
    return std::string(name) + " text " + contrastRatioText(ratio) + " " +
           std::string(contrastLevelText(contrastLevel(ratio)));
}

} // namespace

double relativeLuminance(Rgb colour) {
    const auto &linear = linearChannels();
    return 0.2126 * linear[std::size_t(clampChannel(colour.red))] +
           0.7152 * linear[std::size_t(clampChannel(colour.green))] +
           0.0722 * linear[std::size_t(clampChannel(colour.blue))];
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ContrastLevel contrastLevel(double ratio) {
    for (const Threshold &t : thresholds) {
        if (ratio >= t.hundredths / 100.0) {
            return t.level;
        }
    }
    return ContrastLevel::FailsAa;
}

std::string_view contrastLevelText(ContrastLevel level) {
    switch (level) {
    case ContrastLevel::Aaa:
        return "AAA";
    case ContrastLevel::Aa:
        return "AA";
    case ContrastLevel::AaLarge:
        return "AA large";
    case ContrastLevel::FailsAa:
        break;
    }
    return "fails AA";
}

int shownContrastHundredths(double ratio) {
    // A ratio within a billionth below a hundredth counts as that hundredth, so that 2.05, which
    // a double holds a hair below, shows as 2.05.
    int hundredths = int(std::floor(ratio * 100 + 1e-9));
    // Where that lifts the figure onto a threshold that the ratio itself falls short of, it
    // stays one hundredth below.
    for (const Threshold &t : thresholds) {
        if (hundredths >= t.hundredths && ratio < t.hundredths / 100.0) {
            hundredths = t.hundredths - 1;
        }
    }
    return hundredths;
}

std::string contrastRatioText(double ratio) {
    const int hundredths = shownContrastHundredths(ratio);
    const int cents = hundredths % 100;
    return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents) +
           ":1";
}

std::string colourDescription(Rgb colour, std::string_view lineBreak) {
    std::string text = colourHexText(colour);
    text += separator;
    text += styleRgbText(colour);
    text += separator;
    text += styleHslText(colour);
    text += separator;
    text += nearestNameText(colour);
    text += lineBreak;
    text += textOn(colour, "Black", black);
    text += separator;
    text += textOn(colour, "White", white);
    return text;
}

std::string contrastWithText(Rgb colour, Rgb mixed) {
    const double ratio = contrastRatio(colour, mixed);
    return "With " + colourHexText(mixed) + ": " + contrastRatioText(ratio) + " " +
           std::string(contrastLevelText(contrastLevel(ratio)));
}

} // namespace colour
