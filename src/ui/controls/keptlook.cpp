#include "ui/controls/keptlook.h"

#include <QDataStream>
#include <QImage>
#include <QStyle>

#include <cstdlib>

namespace ui {

namespace {

// What every look depends on: the scale, what the style option holds (the font comes with a
// font change), and whether the style underlines access keys, which Qt's Windows styles decide
// by whether Alt was pressed, telling the control nothing.
void addCommon(QDataStream &key, const QStyleOption &option, const QWidget &widget) {
    key << widget.devicePixelRatioF() << int(option.state) << int(option.direction) << option.rect
        << option.palette.cacheKey()
        << widget.style()->styleHint(QStyle::SH_UnderlineShortcut, &option, &widget);
}

bool looksKept = true;

} // namespace

void setLooksKept(bool kept) {
    looksKept = kept;
}

PaintTarget paintTarget(QPaintDevice *redirect, QPoint offset, const QWidget &control) {
    if (!redirect || redirect->devType() != QInternal::Image) {
        return {};
    }
    auto *image = static_cast<QImage *>(redirect);
    const qreal scale = image->devicePixelRatio();
    // The control's painter is moved by minus the offset: that is where the control stands.
    const QPointF origin = QPointF(-offset) * scale;
    const QSizeF size = QSizeF(control.size()) * scale;
    const QRect rect(origin.toPoint(), size.toSize());
    if (origin != QPointF(rect.topLeft()) || size != QSizeF(rect.size()) ||
        !image->rect().contains(rect)) {
        return {};
    }
    return {image, rect};
}

bool layingOverMatches(const QPixmap &picture, const QImage &beneath, const QImage &painted) {
    QImage laid = beneath.convertToFormat(QImage::Format_RGB32);
    {
        QPainter painter(&laid);
        painter.drawPixmap(0, 0, picture);
    }
    const QImage expected = painted.convertToFormat(QImage::Format_RGB32);
    if (laid.size() != expected.size()) {
        return false;
    }
    for (int y = 0; y < laid.height(); ++y) {
        for (int x = 0; x < laid.width(); ++x) {
            const QRgb p = laid.pixel(x, y), q = expected.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 1 || std::abs(qGreen(p) - qGreen(q)) > 1 ||
                std::abs(qBlue(p) - qBlue(q)) > 1) {
                return false;
            }
        }
    }
    return true;
}

bool looksMayBeKept(const QStyle *style) {
    if (!looksKept) {
        return false;
    }
    const QString name = style ? style->name() : QString();
    return name == "fusion" || name == "windows" || name == "windowsvista";
}

QByteArray lookKey(const QStyleOptionButton &option, const QWidget &widget) {
    QByteArray bytes;
    QDataStream key(&bytes, QIODevice::WriteOnly);
    addCommon(key, option, widget);
    key << int(option.features) << option.text << option.icon.cacheKey() << option.iconSize;
    return bytes;
}

QByteArray lookKey(const QStyleOptionSlider &option, const QWidget &widget) {
    QByteArray bytes;
    QDataStream key(&bytes, QIODevice::WriteOnly);
    addCommon(key, option, widget);
    // The hovered or pressed part is not in the option; it changes with mouse events.
    key << int(option.subControls) << int(option.orientation) << option.minimum << option.maximum
        << option.sliderPosition << option.sliderValue << option.singleStep << option.pageStep
        << option.upsideDown;
    return bytes;
}

QByteArray lookKey(const QStyleOptionFrame &option, const QWidget &widget) {
    QByteArray bytes;
    QDataStream key(&bytes, QIODevice::WriteOnly);
    addCommon(key, option, widget);
    key << option.lineWidth << option.midLineWidth << int(option.features)
        << int(option.frameShape);
    return bytes;
}

QByteArray lookKey(const QStyleOptionFrame &option, const QLabel &label) {
    QByteArray bytes = lookKey(option, static_cast<const QWidget &>(label));
    QDataStream key(&bytes, QIODevice::Append);
    key << label.text() << int(label.alignment()) << label.wordWrap() << label.indent()
        << label.margin() << int(label.textFormat()) << label.pixmap().cacheKey()
        << label.contentsMargins().left() << label.contentsMargins().top()
        << label.contentsMargins().right() << label.contentsMargins().bottom();
    return bytes;
}

} // namespace ui
