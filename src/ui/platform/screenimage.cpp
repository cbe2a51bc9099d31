#include "ui/platform/screenimage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cmath>

namespace ui {

namespace {

// How far a point lies from a rectangle, in steps along the two axes; 0 inside it.
int distance(QRect rect, QPoint point) {
    const int dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const int dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx + dy;
}

QPoint clampedInto(QRect rect, QPoint point) {
    return {std::clamp(point.x(), rect.left(), rect.right()),
            std::clamp(point.y(), rect.top(), rect.bottom())};
}

// The gap between the pointer and the magnifier, in logical pixels: clear of the cursor's
// crosshair arms.
constexpr int magnifierGap = 16;

} // namespace

const ScreenPlace *screenAt(const std::vector<ScreenPlace> &screens, QPoint device) {
    const ScreenPlace *nearest = nullptr;
    int nearestDistance = INT_MAX;
    for (const ScreenPlace &screen : screens) {
        const int d = distance(screen.device, device);
        if (d < nearestDistance) {
            nearest = &screen;
            nearestDistance = d;
        }
    }
    return nearest;
}

QPoint logicalPoint(const std::vector<ScreenPlace> &screens, QPoint device) {
    const ScreenPlace *screen = screenAt(screens, device);
    if (!screen || screen->device.isEmpty()) {
        return device;
    }
    const double scaleX = double(screen->device.width()) / screen->logical.width();
    const double scaleY = double(screen->device.height()) / screen->logical.height();
    const QPoint offset = device - screen->device.topLeft();
    return screen->logical.topLeft() +
           QPoint(int(std::floor(offset.x() / scaleX)), int(std::floor(offset.y() / scaleY)));
}

std::optional<colour::Rgb> ScreenImage::colourAt(QPoint device) const {
    const QPoint at = device - origin;
    if (!pixels.rect().contains(at)) {
        return std::nullopt;
    }
    const QRgb pixel = pixels.pixel(at);
    return colour::Rgb{qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

ScreenImage composeScreenImage(const std::vector<ScreenShot> &shots) {
    ScreenImage image;
    QRect whole;
    for (const ScreenShot &shot : shots) {
        if (shot.pixels.isNull()) {
            return {};
        }
        // Qt keeps the screen's corner in device pixels; the image tells its size in them.
        image.screens.push_back({shot.logical, QRect(shot.logical.topLeft(), shot.pixels.size())});
        whole |= image.screens.back().device;
    }
    if (whole.isEmpty()) {
        return {};
    }
    image.origin = whole.topLeft();
    image.pixels = QImage(whole.size(), QImage::Format_RGB32);
    image.pixels.fill(Qt::black);
    QPainter painter(&image.pixels);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        QImage pixels = shots[i].pixels;
        // Drawn pixel for pixel, whatever scale the window system gave the image.
        pixels.setDevicePixelRatio(1);
        painter.drawImage(image.screens[i].device.topLeft() - image.origin, pixels);
    }
    return image;
}

ScreenImage takeScreenImage() {
    std::vector<ScreenShot> shots;
    for (QScreen *screen : QGuiApplication::screens()) {
        // The whole screen: window 0 is the desktop. Qt returns it in device pixels.
        shots.push_back({screen->geometry(), screen->grabWindow(0).toImage()});
    }
    return composeScreenImage(shots);
}

QImage pixelsAround(const ScreenImage &image, QPoint centre, int reach) {
    const int span = 2 * reach + 1;
    QImage around(span, span, QImage::Format_ARGB32);
    around.fill(Qt::transparent);
    const QPoint corner = centre - QPoint(reach, reach);
    for (int y = 0; y < span; ++y) {
        for (int x = 0; x < span; ++x) {
            if (const auto rgb = image.colourAt(corner + QPoint(x, y))) {
                around.setPixel(x, y, qRgb(rgb->red, rgb->green, rgb->blue));
            }
        }
    }
    return around;
}

QPoint magnifierPlace(QPoint pointer, QSize size, QRect screen) {
    int x = pointer.x() + magnifierGap;
    if (x + size.width() > screen.right() + 1) {
        x = pointer.x() - magnifierGap - size.width();
    }
    int y = pointer.y() + magnifierGap;
    if (y + size.height() > screen.bottom() + 1) {
        y = pointer.y() - magnifierGap - size.height();
    }
    // A screen too small for either side: at least on the screen.
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
    y = std::max(screen.top(), std::min(y, screen.bottom() + 1 - size.height()));
    return {x, y};
}

PickKey pickKey(int key, Qt::KeyboardModifiers modifiers) {
    const int stride = modifiers.testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        return {PickKey::Move, {-stride, 0}};
    case Qt::Key_Right:
        return {PickKey::Move, {stride, 0}};
    case Qt::Key_Up:
        return {PickKey::Move, {0, -stride}};
    case Qt::Key_Down:
        return {PickKey::Move, {0, stride}};
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return {PickKey::Pick, {}};
    case Qt::Key_Escape:
        return {PickKey::Cancel, {}};
    default:
        return {};
    }
}

QPoint movedPointer(const std::vector<ScreenPlace> &screens, QPoint from, QPoint step) {
    const QPoint to = from + step;
    for (const ScreenPlace &screen : screens) {
        if (screen.device.contains(to)) {
            return to;
        }
    }
    const ScreenPlace *screen = screenAt(screens, from);
    return screen ? clampedInto(screen->device, to) : from;
}

} // namespace ui
