#pragma once
// A window's place on the screen in twips, the unit the program keeps positions in: the
// top-left corner of the window's frame. A position set may carry a fraction (a centred window
// can sit on a half twip); the window stands on the nearest whole pixel, and the position read
// is always where it stands, whole pixels in twips.

#include <QWidget>

namespace ui {

class WindowPosition {
public:
    explicit WindowPosition(QWidget *window) : window_(window) {}

    double left() const;
    double top() const;
    void setLeft(double left);
    void setTop(double top);

private:
    QWidget *window_;
};

// Whether any part of a window's frame lies in some screen's available area.
bool onSomeScreen(const QRect &frame);

} // namespace ui
