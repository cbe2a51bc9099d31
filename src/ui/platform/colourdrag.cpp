#include "ui/platform/colourdrag.h"

#include "colour/parse.h"

#include <QApplication>
#include <QColor>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The swatch's size in logical pixels.
constexpr QSize dragPictureSize(24, 16);

} // namespace

std::unique_ptr<QMimeData> colourMimeData(colour::Rgb rgb) {
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(colour::styleHexText(rgb)));
    data->setColorData(QColor(rgb.red, rgb.green, rgb.blue));
    return data;
}

std::optional<colour::Rgb> droppedColour(const QMimeData &data) {
    if (data.hasColor()) {
        // A colour that is not valid (data under the name that holds no colour) would read as
        // black: it is passed over for the text.
        const QColor dropped = qvariant_cast<QColor>(data.colorData());
        if (dropped.isValid()) {
            return colour::Rgb{dropped.red(), dropped.green(), dropped.blue()};
        }
    }
    if (data.hasText()) {
        return colour::parseColour(data.text().toStdString());
    }
    return std::nullopt;
}

QPixmap dragPicture(colour::Rgb rgb, const QColor &frame, qreal devicePixelRatio) {
    // Painted in device pixels: a frame line of whole pixels, as the controls' frames are.
    const QSize pixels(int(std::lround(dragPictureSize.width() * devicePixelRatio)),
                       int(std::lround(dragPictureSize.height() * devicePixelRatio)));
    const int line = std::max(1, int(std::lround(devicePixelRatio)));
    QPixmap picture(pixels);
    picture.fill(frame);
    QPainter painter(&picture);
    painter.fillRect(QRect(QPoint(0, 0), pixels).adjusted(line, line, -line, -line),
                     QColor(rgb.red, rgb.green, rgb.blue));
    painter.end();
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

std::unique_ptr<QDrag> colourDrag(QWidget &source, colour::Rgb rgb) {
    auto drag = std::make_unique<QDrag>(&source);
    drag->setMimeData(colourMimeData(rgb).release());
    drag->setPixmap(
        dragPicture(rgb, source.palette().color(QPalette::Dark), source.devicePixelRatioF()));
    // Below and to the right of the pointer, so that the place it points at stays in sight.
    drag->setHotSpot(QPoint(-8, -8));
    return drag;
}

void DragGesture::pressed(const QMouseEvent &mouse) {
    pressedAt_.reset();
    if (mouse.button() == Qt::LeftButton) {
        pressedAt_ = mouse.position().toPoint();
    }
}

bool DragGesture::startsDrag(const QMouseEvent &mouse) {
    if (!pressedAt_ || !(mouse.buttons() & Qt::LeftButton) ||
        (mouse.position().toPoint() - *pressedAt_).manhattanLength() <=
            QApplication::startDragDistance()) {
        return false;
    }
    pressedAt_.reset();
    return true;
}

std::optional<colour::Rgb> takeColourDrop(QDropEvent &event) {
    const std::optional<colour::Rgb> rgb = droppedColour(*event.mimeData());
    // A drag that could only move would take the text from where it came.
    if (!rgb || !(event.possibleActions() & Qt::CopyAction)) {
        event.ignore();
        return std::nullopt;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    return rgb;
}

} // namespace ui
