#pragma once
// Every position and size of the windows is laid out in twips (1/1440 inch). At 96 dots per inch
// 15 twips make one pixel, and Qt's logical pixels are exactly that (Qt scales for high DPI).
// The layout's conversion happens here; a window's place on the screen, which may stand between
// two pixels and is kept in device pixels where the window system knows them, is windowposition's
// (ui/platform/windowposition.h).

#include <QRect>
#include <QSize>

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

} // namespace ui
