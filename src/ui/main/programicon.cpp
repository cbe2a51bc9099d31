#include "ui/main/programicon.h"

#include <QPixmap>
#include <QResource>
#include <QString>

#include <algorithm>
#include <cstring>

namespace ui {

// The pictures are the icon theme's pen (assets/make_artwork.py), kept as their bare pixels:
// reading an .ico or PNG file at start-up would load an image format plugin or inflate and
// filter every row, which cost the first frame more than the rest of the icon.
QImage programIconImage(int side) {
    if (std::find(std::begin(programIconSides), std::end(programIconSides), side) ==
        std::end(programIconSides)) {
        return {};
    }
    const QResource pixels(QString(":/assets/window-icon/%1.rgba").arg(side));
    const qint64 length = qint64(side) * side * 4;
    // Stored uncompressed, so its data are the pixels themselves.
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() != length) {
        return {};
    }
    QImage image(side, side, QImage::Format_RGBA8888);
    if (image.isNull() || image.sizeInBytes() != length) {
        return {};
    }
    std::memcpy(image.bits(), pixels.data(), std::size_t(length));
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (const int side : programIconSides) {
        const QImage image = programIconImage(side);
        if (!image.isNull()) {
            // Kept in its own format: the window system takes the icon as 32-bit pixels with
            // alpha, which these become without a pass of their own.
            icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
        }
    }
    return icon;
}

} // namespace ui
