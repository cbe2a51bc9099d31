#include "ui/platform/windowposition.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

// QWidget::pos() of a window is its frame's top-left corner; a minimized window still reports
// where it stood.
double WindowPosition::left() const {
    return twipsFromPixels(window_->pos().x());
}

double WindowPosition::top() const {
    return twipsFromPixels(window_->pos().y());
}

void WindowPosition::setLeft(double left) {
    window_->move(pixelsFromTwips(left), window_->pos().y());
}

void WindowPosition::setTop(double top) {
    window_->move(window_->pos().x(), pixelsFromTwips(top));
}

bool onSomeScreen(const QRect &frame) {
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(frame)) {
            return true;
        }
    }
    return false;
}

} // namespace ui
