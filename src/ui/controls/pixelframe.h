#pragma once
// Lines drawn in the screen's own pixels: at any scale (100 %, 150 %, 200 %) a line of a frame
// is a whole number of pixels, the same on every side, with none of the fill left outside it.

class QColor;
class QPainter;
class QRect;
class QWidget;

namespace ui {

// A frame line around `rect` (logical, in `widget`'s coordinates), `inset` lines in from its
// edge: one pixel wide at 100 %, as many as the scale rounds to above that.
void drawFrameLine(QPainter &painter, const QWidget &widget, const QRect &rect, int inset,
                   const QColor &colour);

// `rect` filled with `fill` inside a frame line of `frameColour` at its edge: what a fill and
// drawFrameLine paint, in fewer strokes.
void fillFramed(QPainter &painter, const QWidget &widget, const QRect &rect, const QColor &fill,
                const QColor &frameColour);

// The focus mark: a black line with a white line inside it, `inset` lines in from the edge of
// `rect`. One of the two stands out on any colour.
void drawFocusMark(QPainter &painter, const QWidget &widget, const QRect &rect, int inset);

} // namespace ui
