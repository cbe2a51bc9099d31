#include "ui/platform/windowposition.h"

#include "ui/platform/windowplacement.h"
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ui {

double WindowPosition::left() const {
    return twipsFromPlacementPixels(corner().x(), ratio());
}

double WindowPosition::top() const {
    return twipsFromPlacementPixels(corner().y(), ratio());
}

void WindowPosition::setLeft(double left) {
    setCorner({placementPixelsFromTwips(left, ratio()), corner().y()});
}

void WindowPosition::setTop(double top) {
    setCorner({corner().x(), placementPixelsFromTwips(top, ratio())});
}

QPoint WindowPosition::corner() const {
    return frameCorner(*window_);
}

void WindowPosition::setCorner(QPoint corner) {
    setFrameCorner(*window_, corner);
}

double WindowPosition::ratio() const {
    return placementRatio(*window_);
}

double twipsFromPlacementPixels(int pixels, double ratio) {
    return double(std::lround(double(pixels) * twipsPerPixel / ratio));
}

int placementPixelsFromTwips(double twips, double ratio) {
    constexpr double limit = 1e9;
    const double px = twips * ratio / twipsPerPixel;
    return int(std::lround(std::clamp(px, -limit, limit)));
}

QPoint centredCorner(const QRect &screen, QSize frame) {
    const auto centred = [](int start, int room, int size) {
        return size > room ? start : start + int(std::lround((room - size) / 2.0));
    };
    return {centred(screen.left(), screen.width(), frame.width()),
            centred(screen.top(), screen.height(), frame.height())};
}

bool reachable(const QRect &frame, const QList<QRect> &screens) {
    const QRect titleRow(frame.topLeft(),
                         QSize(frame.width(), std::min(titleRowHeight, frame.height())));
    return std::any_of(screens.begin(), screens.end(), [&](const QRect &screen) {
        return screen.intersected(titleRow).width() >= titleRowReach;
    });
}

QRect scaledArea(const QRect &area, const QRect &screen, const QRect &screenPixels, double ratio) {
    const auto scaled = [ratio](int length) { return int(std::lround(length * ratio)); };
    const int left = area.left() == screen.left()
                         ? screenPixels.left()
                         : screen.left() + scaled(area.left() - screen.left());
    const int top = area.top() == screen.top() ? screenPixels.top()
                                               : screen.top() + scaled(area.top() - screen.top());
    const int right = area.right() == screen.right()
                          ? screenPixels.left() + screenPixels.width()
                          : screen.left() + scaled(area.left() + area.width() - screen.left());
    const int bottom = area.bottom() == screen.bottom()
                           ? screenPixels.top() + screenPixels.height()
                           : screen.top() + scaled(area.top() + area.height() - screen.top());
    return {left, top, right - left, bottom - top};
}

bool standsOnlyWhereManagerPutIt(QPoint standing, QPoint put, std::optional<QPoint> framed) {
    return framed && standing == *framed && standing != put;
}

QRect primaryScreenArea() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return placementArea(*screen, screen->geometry());
}

QList<QRect> availableScreenAreas() {
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens()) {
        areas.append(placementArea(*screen, screen->availableGeometry()));
    }
    return areas;
}

} // namespace ui
