#pragma once
// The chart as people with a colour-vision deficiency see it: each view turns a true colour into
// the colour that such a viewer sees. Only what is painted passes through a view; every value,
// text, copy and contrast figure stays the true colour's.

#include "colour/hex.h"

#include <array>
#include <string_view>

namespace colour {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

// The views in the order the V key steps through them, back to normal vision after the last.
inline constexpr std::array<Vision, 5> visions{Vision::Normal, Vision::Protanopia,
                                               Vision::Deuteranopia, Vision::Tritanopia,
                                               Vision::Achromatopsia};

Vision nextVision(Vision vision);

// "normal vision", "protanopia", "deuteranopia", "tritanopia" or "achromatopsia".
std::string_view visionName(Vision vision);

// The colour as `vision` sees it. The three dichromacies use the matrices of Machado, Oliveira
// and Fernandes, "A Physiologically-based Model for Simulation of Color Vision Deficiency"
// (IEEE TVCG 15(6), 2009), at severity 1, applied to linear sRGB, clipped to 0..1 and encoded
// back with halves up; achromatopsia is the grey of the colour's WCAG 2.1 relative luminance.
Rgb seenAs(Rgb colour, Vision vision);

} // namespace colour
