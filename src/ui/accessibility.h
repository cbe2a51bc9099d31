#pragma once
// How screen readers (AT-SPI on Linux, UI Automation on Windows, through QAccessible) hear the
// program's own kinds of control: a picture box by a name that says the colour it shows now, a
// link label as a link that can be pressed, and the roles that plain widgets cannot tell (a
// window, a group of controls). Labels keep being heard as their own texts.

#include <QAccessible>

class QWidget;

namespace ui {

// Installs the program's accessible interfaces; safe to call more than once.
void installAccessibility();

// Makes a plain widget heard in the given role (a top-level QWidget is otherwise a "filler").
void setAccessibleRole(QWidget *widget, QAccessible::Role role);

} // namespace ui
