#pragma once
// Hue, saturation and lightness: the hsl() form of a colour, converted both ways as style sheets
// convert it, and the rounding that turns a fraction of a channel into a channel value.

#include "colour/hex.h"

#include <optional>

namespace colour {

// A colour's hue in degrees (0 up to 360), saturation and lightness in percent (0 to 100).
struct Hsl {
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};

// A channel value from a value on the channel's scale (0 to 255, fractions allowed): held to
// 0..255 and rounded to the nearest whole number, halves up. A value within a billionth below a
// half counts as the half: the green of hsl(0, 75%, 40%) is 0.4 - 0.3 of 255, 25.5, which doubles
// make 25.4999..., and it must still give 26.
int roundedChannel(double value);

// The hue, saturation and lightness of a colour. A grey has hue 0 and saturation 0.
Hsl hslOf(Rgb colour);

// The colour of a hue (any number of degrees, wrapped into 0..360), saturation and lightness
// (percent, held to 0..100): each channel's fraction times 255, rounded by roundedChannel.
Rgb rgbFromHsl(Hsl hsl);

// The colour that an hsl() text names, by exact arithmetic, with its numbers in units of
// 1 / scale (scale 1, 10 or 100): the hue in degrees (0 up to 360 * scale; 360 * scale is the
// hue 0), saturation and lightness in percent (0 to 100 * scale). Each channel is worked out as
// a fraction of whole numbers and rounded with halves up; where one lies within a millionth of
// a half, there is no answer: a browser may round such a tie either way, so no copied text may
// land on one.
std::optional<Rgb> exactRgbFromHsl(long hue, long saturation, long lightness, long scale);

} // namespace colour
