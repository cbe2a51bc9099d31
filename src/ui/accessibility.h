#pragma once
// The roles in which screen readers (AT-SPI on Linux, UI Automation on Windows, through
// QAccessible) hear plain widgets that cannot tell it themselves: a window, a group of controls.
// The program's own kinds of control say how they are heard in their own files (a picture box by
// a name that says the colour it shows now, a link label as a link that can be pressed); labels
// keep being heard as their own texts.

#include <QAccessible>

class QWidget;

namespace ui {

// Makes a plain widget heard in the given role (a top-level QWidget is otherwise a "filler").
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

} // namespace ui
