#pragma once
// Every position and size of the windows is laid out in twips (1/1440 inch). At 96 dots per inch
// 15 twips make one pixel, and Qt's logical pixels are exactly that (Qt scales for high DPI).
// All conversion between the two happens here.

#include <QRect>
#include <QSize>

#include <cmath>

namespace ui {

inline constexpr int twipsPerPixel = 15;

// A rectangle of the layout tables, in twips, relative to its container's client area.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipsSize {
    int width = 0;
    int height = 0;
};

// Layout values are multiples of 15, so these divisions are exact.
constexpr int pixels(int twips) {
    return twips / twipsPerPixel;
}

inline QRect pixelRect(TwipsRect r) {
    return {pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height)};
}

inline QSize pixelSize(TwipsSize s) {
    return {pixels(s.width), pixels(s.height)};
}

// Window positions are in twips. One set may carry a fraction (a centred window can sit on a half
// twip, a stored one anywhere between two pixels); the window stands on the nearest whole pixel, a
// half away from zero, so it lies at most half a pixel from where it was asked to be, and a
// position that the program wrote (whole pixels in twips) comes back exactly.
inline double twipsFromPixels(int px) {
    return double(px) * twipsPerPixel;
}

inline int pixelsFromTwips(double twips) {
    // Held well inside int, so that no stored number, however large, overflows the conversion.
    constexpr double limit = 1e9;
    const double px = twips / twipsPerPixel;
    return int(std::lround(px < -limit ? -limit : (px > limit ? limit : px)));
}

} // namespace ui
