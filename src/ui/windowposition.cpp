#include "ui/windowposition.h"

#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

namespace {
// The kept value while the window stands on the pixel it was put on, else where it is now.
double heldOrCurrent(double held, int current) {
    return pixelsFromTwips(held) == current ? held : twipsFromPixels(current);
}
} // namespace

double WindowPosition::left() const {
    return heldOrCurrent(left_, window_->pos().x());
}

double WindowPosition::top() const {
    return heldOrCurrent(top_, window_->pos().y());
}

void WindowPosition::setLeft(double left) {
    left_ = left;
    window_->move(pixelsFromTwips(left), window_->pos().y());
}

void WindowPosition::setTop(double top) {
    top_ = top;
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
