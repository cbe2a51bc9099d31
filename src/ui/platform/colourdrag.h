#pragma once
// A colour as a drag carries it between controls and programs: as text for editors and web
// tools, and as a colour (application/x-color) for Qt's and KDE's colour tools.

#include "colour/hex.h"

#include <QPixmap>

#include <memory>
#include <optional>

class QColor;
class QMimeData;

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

} // namespace ui
