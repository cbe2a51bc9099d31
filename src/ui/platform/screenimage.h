#pragma once
// The pieces of a pick over an image of the screen that need no window: the image itself, in
// device pixels, and what a pick reads from it; where the screens stand in device and in logical
// pixels; where the magnifier goes beside the pointer; what each key does. A device pixel is
// one pixel of the screen; Qt places windows and reports the pointer in logical pixels, which
// are device pixels divided by the screen's scale, so at a scale of 2 one logical pixel covers
// four device pixels and at 1.5 some device pixels lie under no whole logical one. A pick reads
// the pointer in device pixels from the window system and the colour from the square of device
// pixels around it: one pixel unless the user grows it.

#include "colour/hex.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtCore/qnamespace.h>

#include <array>
#include <optional>
#include <vector>

namespace ui {

// One screen: its rectangle in Qt's logical pixels and in device pixels. Qt keeps a screen's
// top-left corner in device pixels and divides only its size by the scale, so a point on it is
// mapped about that corner.
struct ScreenPlace {
    QRect logical;
    QRect device;
    friend bool operator==(const ScreenPlace &, const ScreenPlace &) = default;
};

// The screen that holds `device`, or the one nearest to it; none where there is no screen.
const ScreenPlace *screenAt(const std::vector<ScreenPlace> &screens, QPoint device);

// A device point in logical pixels, on the screen that holds it (whole pixels, rounded down).
QPoint logicalPoint(const std::vector<ScreenPlace> &screens, QPoint device);

// One screen's image as the window system gives it, in device pixels, and the screen's logical
// rectangle.
struct ScreenShot {
    QRect logical;
    QImage pixels;
};

// An image of every screen, in device pixels, taken once when a pick starts: each screen's
// image at the screen's device rectangle. `origin` is the device point of the image's top-left
// pixel; where screens of different sizes leave gaps the image is black.
struct ScreenImage {
    QImage pixels;
    QPoint origin;
    std::vector<ScreenPlace> screens;

    bool isNull() const { return pixels.isNull(); }
    // The colour of the device pixel at `device`, none outside the image.
    std::optional<colour::Rgb> colourAt(QPoint device) const;
    // The mean colour (meanColour) of the square of `side` × `side` device pixels centred on
    // `centre`, over those of its pixels that lie in the image; none where the centre lies
    // outside it.
    std::optional<colour::Rgb> colourAround(QPoint centre, int side) const;
};

// The mean of the colours, averaged in linear light: each channel decoded from sRGB to the light
// it stands for, the lights averaged, and the mean encoded back to sRGB and rounded to the
// nearest value. A screen shows light, and the eye blends fine detail by its light, not by its
// sRGB numbers: a black-and-white checkerboard seen from afar looks #BCBCBC (half the light of
// white), while averaging the numbers would give #808080, a fifth of white's light. Black for no
// colours.
colour::Rgb meanColour(const std::vector<colour::Rgb> &colours);

// The sides of the square a pick samples, in device pixels, smallest first: + and - step
// through them. A pick starts with the first.
inline constexpr std::array<int, 4> pickAreaSides{1, 3, 5, 9};
// The side one step larger (`grow`) or smaller than `side`, staying at the ends.
int steppedAreaSide(int side, bool grow);

// The screens' images put together; a null image where a screen's image is null.
ScreenImage composeScreenImage(const std::vector<ScreenShot> &shots);

// An image of every screen as they stand now, through Qt; a null image where one cannot be read.
ScreenImage takeScreenImage();

// The magnifier shows this many device pixels on each side of the one under the pointer, each
// as a square of `magnifierZoom` logical pixels.
inline constexpr int magnifierReach = 5;
inline constexpr int magnifierSpan = 2 * magnifierReach + 1;
inline constexpr int magnifierZoom = 8;

// Where a magnifier of `size` stands beside a pointer at `pointer` on a screen of `screen`, all
// in logical pixels: below and to the right of the pointer, on the left where it would cross the
// screen's right edge, above where it would cross the bottom; never off the screen, and never
// over the pointer where the screen has room for it beside it.
QPoint magnifierPlace(QPoint pointer, QSize size, QRect screen);

// What a key does during a pick: an arrow moves the pointer by one device pixel (with Shift by
// ten); Enter and Space pick, and with Shift also copy the colour; + and - (on the keypad too,
// and = for the + that shares its key) grow and shrink the sampled square; Escape cancels;
// Alt+F4, which the pick's hold on the keyboard keeps from the window manager, cancels and then
// closes the window as the window manager would. Every other key does nothing.
struct PickKey {
    enum Action { Nothing, Move, Pick, Cancel, Grow, Shrink, Close };
    Action action = Nothing;
    QPoint step;
    bool copy = false;
    friend bool operator==(const PickKey &, const PickKey &) = default;
};
PickKey pickKey(int key, Qt::KeyboardModifiers modifiers);

// Where a pointer at `from` moved by `step` lands: on the screen that holds the new point, or,
// where no screen does, at the nearest point of the screen it was on.
QPoint movedPointer(const std::vector<ScreenPlace> &screens, QPoint from, QPoint step);

} // namespace ui
