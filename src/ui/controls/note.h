#pragma once
// A short note shown at a control, where the program would otherwise only beep (most desktops
// silence the bell). It looks as a tooltip looks and stands a few seconds, or until the next
// key press or click; a tooltip proper would go at the release of the key that asked for it
// (Enter on a menu's item, say).

#include <QRect>

class QString;
class QWidget;

namespace ui {

// Shows `text` in a note about `at`, which the note leaves in sight: below it, or above it where
// the screen has no room below. `alsoClear`, where given, is left in sight too (the read-out
// under the swatch, whose note must not hide it). The note is a popup of `at`'s window, and
// stands wholly on the screen, its words wrapped where one line is wider than the screen; on
// Wayland, where no window knows its place on the screen, wholly within `at`'s window.
void showNote(QWidget *at, const QString &text, const QWidget *alsoClear = nullptr);

// Where a note of `size` stands about `clear` within `area` (the screen's free area, or the
// window on Wayland; all in one coordinate system): at clear's left edge, below it where it
// fits, else above it where that fits, else below; moved left or right to stay within the area
// where it can. An empty area (a screen that tells no place) keeps the note below, unmoved.
QRect notePlace(QRect clear, QSize size, QRect area);

// The note shown now, if any: for tests.
QWidget *noteShown();

} // namespace ui
