#include "ui/platform/colourdrag.h"

#include "colour/parse.h"

#include <QColor>
#include <QMimeData>
#include <QPainter>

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

} // namespace ui
