#pragma once
// The colour spaces that a style sheet may name a colour in besides sRGB: CIE Lab and LCH
// (relative to D50), and the spaces of color(): linear sRGB, Display P3, Adobe RGB (1998)
// compatible, ProPhoto RGB, Rec. 2020 and CIE XYZ. Each converts to CIE XYZ relative to D65,
// from which oklab.h reaches OKLab and sRGB. The matrices and transfer functions are CSS Color
// 4's sample conversion code's.

#include "colour/oklab.h"

#include <optional>
#include <string_view>

namespace colour {

// A space that color() names, by the name it takes there ("display-p3", in either case);
// nothing for any other name.
enum class ColourSpace {
    Srgb,
    SrgbLinear,
    DisplayP3,
    A98Rgb,
    ProphotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
};
std::optional<ColourSpace> colourSpaceNamed(std::string_view name);

// The CIE XYZ (D65) of three channels in a color() space.
Coordinates<double> xyzD65FromSpace(ColourSpace space, const Coordinates<double> &channels);

// CIE Lab (L 0 to 100, relative to D50) as CIE XYZ relative to D65.
Coordinates<double> xyzD65FromLab(const Coordinates<double> &lab);

// CIE LCH (L, C and h in degrees) as CIE Lab.
Coordinates<double> labFromLch(const Coordinates<double> &lch);

} // namespace colour
