#include "ui/controls/pixelframe.h"

#include <QPainter>
#include <QRect>
#include <QWidget>

#include <algorithm>

namespace ui {

void drawFrameLine(QPainter &painter, const QWidget &widget, const QRect &rect, int inset,
                   const QColor &colour) {
    const qreal scale = widget.devicePixelRatioF();
    const int line = std::max(1, qRound(scale));
    if (scale == line) {
        // At a whole scale a logical pixel is whole device pixels: the lines are logical ones.
        const QRect r = rect.adjusted(inset, inset, -inset, -inset);
        if (r.width() >= 2 && r.height() >= 2) {
            painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
            painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
            painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
            painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
        }
        return;
    }
    // The rectangle in device pixels, rounded as Qt rounds the widget's own area.
    const QRect device = QRect(qRound(rect.x() * scale), qRound(rect.y() * scale),
                               qRound(rect.width() * scale), qRound(rect.height() * scale))
                             .adjusted(inset * line, inset * line, -inset * line, -inset * line);
    if (device.width() < 2 * line || device.height() < 2 * line) {
        return;
    }
    const QTransform logical = painter.worldTransform();
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    // From here on, one unit is one device pixel.
    painter.setWorldTransform(QTransform(logical).scale(1 / scale, 1 / scale));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(device.left(), device.top(), device.width(), line), colour);
    painter.fillRect(QRect(device.left(), device.bottom() - line + 1, device.width(), line),
                     colour);
    painter.fillRect(QRect(device.left(), device.top(), line, device.height()), colour);
    painter.fillRect(QRect(device.right() - line + 1, device.top(), line, device.height()), colour);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setWorldTransform(logical);
}

void fillFramed(QPainter &painter, const QWidget &widget, const QRect &rect, const QColor &fill,
                const QColor &frameColour) {
    const qreal scale = widget.devicePixelRatioF();
    if (scale == std::max(1, qRound(scale)) && rect.width() >= 2 && rect.height() >= 2) {
        // At a whole scale the frame is the box's outer logical pixels: the frame's colour over
        // the whole box, the fill inside it.
        painter.fillRect(rect, frameColour);
        painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
        return;
    }
    painter.fillRect(rect, fill);
    drawFrameLine(painter, widget, rect, 0, frameColour);
}

void drawFocusMark(QPainter &painter, const QWidget &widget, const QRect &rect, int inset) {
    drawFrameLine(painter, widget, rect, inset, Qt::black);
    drawFrameLine(painter, widget, rect, inset + 1, Qt::white);
}

} // namespace ui
