#pragma once
// How well text reads on a colour, as WCAG 2.1 measures it: the contrast of black text and of
// white text on the colour, and the levels those contrasts reach.

#include "colour/hex.h"

#include <string>
#include <string_view>

namespace colour {

// The colour's relative luminance, 0 for black to 1 for white: its channels linearised from
// sRGB (c / 12.92 up to 0.03928, ((c + 0.055) / 1.055)^2.4 above), weighted 0.2126 red,
// 0.7152 green and 0.0722 blue.
double relativeLuminance(Rgb colour);

// (L1 + 0.05) / (L2 + 0.05), the lighter colour's luminance L1 over the darker's L2: 1 to 21.
double contrastRatio(Rgb a, Rgb b);

// What a contrast ratio passes: AAA from 7, AA from 4.5, AA for large text only from 3.
enum class ContrastLevel { FailsAa, AaLarge, Aa, Aaa };

// Judged on the exact ratio, never on a figure rounded for showing.
ContrastLevel contrastLevel(double ratio);

// "AAA", "AA", "AA large" or "fails AA".
std::string_view contrastLevelText(ContrastLevel level);

// The ratio in hundredths as it is shown: cut, not rounded, so that a ratio short of a level
// never shows a figure that reaches it (red on white is 3.9985, shown as 3.99). A cut figure
// always reaches the levels that the ratio reaches, and no other.
int shownContrastHundredths(double ratio);

// The shown ratio as text: "3.99:1".
std::string contrastRatioText(double ratio);

// The line breaks of the colour's description: one for the eye, and one that a screen reader
// reads as a pause.
inline constexpr std::string_view shownLineBreak = "\n";
inline constexpr std::string_view spokenLineBreak = "; ";

// The colour's description in two lines, joined by `lineBreak`:
//   ED86C7 · rgb(237, 134, 199) · hsl(322.1, 74.1%, 72.7%) · ≈ violet
//   Black text 8.83:1 AAA · White text 2.37:1 fails AA
// The separator is a middle dot (U+00B7, in UTF-8) with a blank each side.
std::string colourDescription(Rgb colour, std::string_view lineBreak = shownLineBreak);

// How a colour reads with the colour being mixed, one of them the text and the other the ground:
// "With ED86C7: 1.32:1 fails AA". A cell's description adds it, so that two colours of one
// chart can be chosen together.
std::string contrastWithText(Rgb colour, Rgb mixed);

} // namespace colour
