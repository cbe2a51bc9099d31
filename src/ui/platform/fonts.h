#pragma once
// The program's fonts. The layout was made for Arial and MS Sans Serif at 8.25 points; Liberation
// Sans has Arial's metrics, so the texts fit the boxes that the layout gives them.

#include <QFont>

namespace ui {

inline constexpr double layoutPointSize = 8.25;

// Makes an 8.25-point sans with Arial's metrics the application's default font, and settles
// once which installed family stands for "Arial" and for "MS Sans Serif", from which every font
// below is made. Call once, after the QApplication exists.
void installProductFonts();

// The About window's default font: the same sans at 7.5 points. Its fixed texts were laid out
// for a narrower font than Arial's metrics; at 8.25 points the long description would need a
// third line that its box does not have.
QFont aboutWindowFont();

// Arial 8.25 point, weight 400.
QFont arialFont(bool underline = false);

// MS Sans Serif 8.25 point.
QFont msSansSerifFont(bool bold, bool underline = false);

} // namespace ui
