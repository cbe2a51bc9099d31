#pragma once
// A window's place on the screen in twips, the unit the program keeps positions in. A position
// may carry a fraction (a centred window can sit on a half twip); on screen it lands on the
// nearest whole pixel, and the fraction is kept for as long as the window stays where it was put.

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
    double left_ = 0;
    double top_ = 0;
};

// Whether any part of a window's frame lies in some screen's available area.
bool onSomeScreen(const QRect &frame);

} // namespace ui
