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

// sRGB's transfer function (IEC 61966-2-1): a channel value's light, 0 to 1, and back.
double lightOf(int value) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t v = 0; v < t.size(); ++v) {
            const double c = double(v) / 255;
            t[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[std::size_t(std::clamp(value, 0, 255))];
}
int valueOf(double light) {
    const double c = light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
    return std::clamp(int(std::lround(c * 255)), 0, 255);
}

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

std::optional<colour::Rgb> ScreenImage::colourAround(QPoint centre, int side) const {
    if (side <= 1) {
        return colourAt(centre);
    }
    const QPoint at = centre - origin;
    if (!pixels.rect().contains(at)) {
        return std::nullopt;
    }
    const QRect square = QRect(at - QPoint(side / 2, side / 2), QSize(side, side)) & pixels.rect();
    std::vector<colour::Rgb> colours;
    colours.reserve(std::size_t(side * side));
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            const QRgb pixel = pixels.pixel(x, y);
            colours.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
    }
    return meanColour(colours);
}

colour::Rgb meanColour(const std::vector<colour::Rgb> &colours) {
    if (colours.empty()) {
        return {0, 0, 0};
    }
    double red = 0, green = 0, blue = 0;
    for (const colour::Rgb &c : colours) {
        red += lightOf(c.red);
        green += lightOf(c.green);
        blue += lightOf(c.blue);
    }
    const double n = double(colours.size());
    return {valueOf(red / n), valueOf(green / n), valueOf(blue / n)};
}

int steppedAreaSide(int side, bool grow) {
    const auto *at = std::find(pickAreaSides.begin(), pickAreaSides.end(), side);
    if (at == pickAreaSides.end()) {
        return pickAreaSides.front();
    }
    if (grow) {
        return at + 1 == pickAreaSides.end() ? side : *(at + 1);
    }
    return at == pickAreaSides.begin() ? side : *(at - 1);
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
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const int stride = shift ? 10 : 1;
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
        return {PickKey::Pick, {}, shift};
    case Qt::Key_Escape:
        return {PickKey::Cancel, {}};
    // Shift gives + on the main keys, none on the keypad; either way it only grows.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return {PickKey::Grow, {}};
    case Qt::Key_Minus:
        return {PickKey::Shrink, {}};
    case Qt::Key_F4:
        return modifiers.testFlag(Qt::AltModifier) ? PickKey{PickKey::Close, {}} : PickKey{};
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
