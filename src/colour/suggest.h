#pragma once
// The colour nearest to a given one that reads well enough with black or white text: what the
// swatch's and the cells' menus offer where a colour falls short of AA or AAA.

#include "colour/hex.h"

#include <optional>

namespace colour {

// A level for text of one colour: black or white text, and the shown ratio it needs in
// hundredths (450 for AA, 700 for AAA).
struct ContrastTarget {
    Rgb text;
    int hundredths;
};

// Whether the colour reaches the target on the figure the tooltip shows (cut to hundredths),
// which is the same as reaching it on the exact ratio.
bool reachesTarget(Rgb colour, ContrastTarget target);

// The lightness path: the colour at OKLCH lightness L + step / 1000 (step from -1000 to 1000,
// L clamped to 0..1), its chroma and hue kept, brought into sRGB by CSS Color 4's gamut mapping
// where it leaves sRGB, and rounded to 8 bits.
Rgb onLightnessPath(Rgb colour, int step);

// The nearest colour that passes: of the colours on the lightness path that reach the target,
// the one with the smallest ΔEOK to the colour (the first step wins a tie). None where the
// colour reaches the target itself. The path's ends are black and white, one of which reaches
// every target, so a colour that falls short always has one.
std::optional<Rgb> nearestPassing(Rgb colour, ContrastTarget target);

} // namespace colour
