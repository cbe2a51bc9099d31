#pragma once
// OKLab and OKLCH, the perceptual colour spaces of CSS Color 4, and the gamut mapping that brings
// a colour outside sRGB to the nearest sRGB colour that looks like it. The matrices are CSS
// Color 4's sample conversion code's, and so is the order of the steps, so that a text converts
// here as the standard's own arithmetic converts it. The conversions are templates so that a
// test can run the same steps in long double.

#include "colour/hex.h"

#include <array>
#include <cmath>

namespace colour {

// Three coordinates of one colour: sRGB's red, green and blue (0 to 1 inside the gamut), OKLab's
// L, a and b, or OKLCH's L, C and h (h in degrees).
template <class T> using Coordinates = std::array<T, 3>;
using Srgb = Coordinates<double>;
using Oklab = Coordinates<double>;
using Oklch = Coordinates<double>;

template <class T>
constexpr Coordinates<T> multiplied(const std::array<std::array<T, 3>, 3> &m,
                                    const Coordinates<T> &v) {
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// sRGB's transfer function and its inverse, extended to values outside 0..1 by reflection.
template <class T> T linearFromSrgb(T value) {
    const T magnitude = std::abs(value);
    if (magnitude < T(0.04045)) {
        return value / T(12.92);
    }
    return std::copysign(std::pow((magnitude + T(0.055)) / T(1.055), T(2.4)), value);
}
template <class T> T srgbFromLinear(T value) {
    const T magnitude = std::abs(value);
    if (magnitude > T(0.0031308)) {
        return std::copysign(T(1.055) * std::pow(magnitude, 1 / T(2.4)) - T(0.055), value);
    }
    return T(12.92) * value;
}

// Linear sRGB and CIE XYZ relative to D65.
template <class T> Coordinates<T> xyzD65FromLinearSrgb(const Coordinates<T> &rgb) {
    constexpr std::array<std::array<T, 3>, 3> m{{
        {T(0.41239079926595934), T(0.357584339383878), T(0.1804807884018343)},
        {T(0.21263900587151027), T(0.715168678767756), T(0.07219231536073371)},
        {T(0.01933081871559182), T(0.11919477979462598), T(0.9505321522496607)},
    }};
    return multiplied(m, rgb);
}
template <class T> Coordinates<T> linearSrgbFromXyzD65(const Coordinates<T> &xyz) {
    constexpr std::array<std::array<T, 3>, 3> m{{
        {T(3.2409699419045226), T(-1.537383177570094), T(-0.4986107602930034)},
        {T(-0.9692436362808796), T(1.8759675015077202), T(0.04155505740717559)},
        {T(0.05563007969699366), T(-0.20397695888897652), T(1.0569715142428786)},
    }};
    return multiplied(m, xyz);
}

// CIE XYZ relative to D65 and OKLab, through the cone responses (LMS).
template <class T> Coordinates<T> oklabFromXyzD65(const Coordinates<T> &xyz) {
    constexpr std::array<std::array<T, 3>, 3> xyzToLms{{
        {T(0.8190224432164319), T(0.3619062562801221), T(-0.12887378261216414)},
        {T(0.0329836671980271), T(0.9292868468965546), T(0.03614466816999844)},
        {T(0.048177199566046255), T(0.26423952494422764), T(0.6335478258136937)},
    }};
    constexpr std::array<std::array<T, 3>, 3> lmsToOklab{{
        {T(0.2104542553), T(0.7936177850), T(-0.0040720468)},
        {T(1.9779984951), T(-2.4285922050), T(0.4505937099)},
        {T(0.0259040371), T(0.7827717662), T(-0.8086757660)},
    }};
    const Coordinates<T> lms = multiplied(xyzToLms, xyz);
    return multiplied(lmsToOklab, {std::cbrt(lms[0]), std::cbrt(lms[1]), std::cbrt(lms[2])});
}
template <class T> Coordinates<T> xyzD65FromOklab(const Coordinates<T> &lab) {
    constexpr std::array<std::array<T, 3>, 3> lmsToXyz{{
        {T(1.2268798733741557), T(-0.5578149965554813), T(0.28139105017721583)},
        {T(-0.04057576262431372), T(1.1122868293970594), T(-0.07171106666151701)},
        {T(-0.07637294974672142), T(-0.4214933239627914), T(1.5869240244272418)},
    }};
    constexpr std::array<std::array<T, 3>, 3> oklabToLms{{
        {T(0.99999999845051981432L), T(0.39633779217376785678L), T(0.21580375806075880339L)},
        {T(1.0000000088817607767L), T(-0.1055613423236563494L), T(-0.063854174771705903402L)},
        {T(1.0000000546724109177L), T(-0.089484182094965759684L), T(-1.2914855378640917399L)},
    }};
    const Coordinates<T> lms = multiplied(oklabToLms, lab);
    return multiplied(
        lmsToXyz, {lms[0] * lms[0] * lms[0], lms[1] * lms[1] * lms[1], lms[2] * lms[2] * lms[2]});
}

// OKLab and OKLCH: the same lightness, a and b as chroma and hue (degrees, 0 up to 360).
template <class T> Coordinates<T> oklchFromOklab(const Coordinates<T> &lab) {
    const T pi = T(3.14159265358979323846264338327950288L);
    T hue = std::atan2(lab[2], lab[1]) * 180 / pi;
    if (hue < 0) {
        hue += 360;
    }
    return {lab[0], std::sqrt(lab[1] * lab[1] + lab[2] * lab[2]), hue};
}
template <class T> Coordinates<T> oklabFromOklch(const Coordinates<T> &lch) {
    const T pi = T(3.14159265358979323846264338327950288L);
    const T radians = lch[2] * pi / 180;
    return {lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians)};
}

// sRGB (gamma-encoded, 0 to 1 inside the gamut) and OKLab, by way of linear sRGB and XYZ.
template <class T> Coordinates<T> oklabFromSrgb(const Coordinates<T> &rgb) {
    return oklabFromXyzD65(xyzD65FromLinearSrgb<T>(
        {linearFromSrgb(rgb[0]), linearFromSrgb(rgb[1]), linearFromSrgb(rgb[2])}));
}
template <class T> Coordinates<T> linearSrgbFromOklab(const Coordinates<T> &lab) {
    return linearSrgbFromXyzD65(xyzD65FromOklab(lab));
}
template <class T> Coordinates<T> srgbFromOklab(const Coordinates<T> &lab) {
    const Coordinates<T> linear = linearSrgbFromOklab(lab);
    return {srgbFromLinear(linear[0]), srgbFromLinear(linear[1]), srgbFromLinear(linear[2])};
}

// An 8-bit colour's place in OKLab and OKLCH.
Oklab oklabOf(Rgb colour);
Oklch oklchOf(Rgb colour);

// The distance between two colours in OKLab (ΔEOK): 0.02 is about the least difference an eye
// notices.
double deltaEOK(const Oklab &one, const Oklab &two);

// Whether every channel lies in 0..1: the colour is inside sRGB as it stands.
bool inSrgbGamut(const Srgb &rgb);

// The colour brought into sRGB as CSS Color 4 maps a colour to a gamut: a lightness of 100 % or
// more is white and 0 or less black; a colour inside sRGB stays; otherwise the chroma is
// searched by halves, keeping lightness and hue, for the point where the clipped colour lies
// within one just-noticeable difference (ΔEOK 0.02) of it, and that clipped colour is the
// answer. The channels come back in 0..1. Takes any finite OKLCH colour.
Srgb gamutMappedToSrgb(const Oklch &colour);

// The 8-bit colour of sRGB channels in 0..1: each times 255, rounded with halves up.
Rgb rgbFromSrgb(const Srgb &rgb);

} // namespace colour
