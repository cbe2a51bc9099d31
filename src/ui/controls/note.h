#pragma once
// A short note shown at a control, where the program would otherwise only beep (most desktops
// silence the bell). It looks as a tooltip looks and stands a few seconds, or until the next
// key press or click; a tooltip proper would go at the release of the key that asked for it
// (Enter on a menu's item, say).

class QString;
class QWidget;

namespace ui {

void showNote(QWidget *at, const QString &text);

// The note shown now, if any: for tests.
QWidget *noteShown();

} // namespace ui
