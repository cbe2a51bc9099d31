#pragma once
// The windows' one light look, whatever the desktop's palette and style. A desktop theme (qt6ct,
// a GTK or KDE theme) hands the program its palette and style; under a dark one the bars,
// options, buttons and range box would turn dark inside windows whose backgrounds the layout
// fixes as light. So both windows and every control in them take the light palette below, and
// the controls are drawn with Fusion, except for the parts where Fusion's light look is too
// faint to see (its lines are the window's grey a little darkened, about 2 to 1 against it):
// the bars, the options' circles, the range box's frame, the push buttons and the focus marks
// are drawn here, every line of a control at least 3 to 1 against what it stands on.

#include <QPalette>

class QStyle;
class QWidget;

namespace ui {

// The windows' palette, every role of every group fixed: the layout's light grey window with
// black text, white boxes, light grey buttons, and the lines of the controls (Shadow) a grey
// that stands out from all of those, and from the bars' grooves, by 3.4 to 1 or more.
QPalette lightPalette();

// The style the windows' controls are drawn with, one for the program (it lives as long as the
// application).
QStyle *controlStyle();

// Gives `window` and every control made in it, now or later, the controls' style. Other windows
// keep their own: the About window takes it itself, the context menus follow the desktop.
void useControlStyle(QWidget *window);

} // namespace ui
