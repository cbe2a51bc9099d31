#pragma once
// A colour as a drag carries it between controls and programs: as text for editors and web
// tools, and as a colour (application/x-color) for Qt's and KDE's colour tools. The controls
// that drag a colour out (the swatch, the chart's cells) and those that take one dropped (the
// swatch, the read-out) share what is here.

#include "colour/hex.h"

#include <QPixmap>
#include <QPoint>

#include <memory>
#include <optional>

class QColor;
class QDrag;
class QDropEvent;
class QMimeData;
class QMouseEvent;
class QWidget;

namespace ui {

// What a drag of `rgb` carries: its style-sheet hex text ("#ED86C7") and the colour itself.
std::unique_ptr<QMimeData> colourMimeData(colour::Rgb rgb);

// The colour that dropped data names: the red, green and blue of a dragged colour (its alpha
// left aside), or else a text that reads as one colour, as a pasted text does; none for anything
// else, so that the drop is refused.
std::optional<colour::Rgb> droppedColour(const QMimeData &data);

// The small swatch that a drag of `rgb` shows beside the pointer, framed in `frame`, painted for
// a screen at `devicePixelRatio` so that it is as sharp there as the controls are.
QPixmap dragPicture(colour::Rgb rgb, const QColor &frame, qreal devicePixelRatio);

// The drag of `rgb` out of `source`: its data, and its swatch below and to the right of the
// pointer, framed in the source's frame colour.
std::unique_ptr<QDrag> colourDrag(QWidget &source, colour::Rgb rgb);

// Tells a drag from a click on a control that drags its colour. The press and the release go on
// to the control as before, so that a click stays a click: it takes the focus, and a right click
// opens the menu. Only a move of the held left button past the desktop's drag distance starts a
// drag, which takes the rest of the gesture. A second press soon after a click comes as a double
// click: it may start a drag too.
class DragGesture {
public:
    // A press or a double click.
    void pressed(const QMouseEvent &mouse);
    void released() { pressedAt_.reset(); }
    // Whether this move of the mouse starts the drag; the gesture then ends.
    bool startsDrag(const QMouseEvent &mouse);

private:
    // Where the left button went down.
    std::optional<QPoint> pressedAt_;
};

// A drag over a control that takes dropped colours, or its drop: accepted, as a copy, only where
// it names a colour, and otherwise refused, so that the pointer shows no drop. Gives the colour
// of an accepted drop.
std::optional<colour::Rgb> takeColourDrop(QDropEvent &event);

} // namespace ui
