#include "ui/keptlook.h"

#include <QDataStream>
#include <QStyle>

namespace ui {

namespace {

// What every style option holds that a look depends on; the font comes with a font change.
void addCommon(QDataStream &key, const QStyleOption &option, qreal scale) {
    key << scale << int(option.state) << int(option.direction) << option.rect
        << option.palette.cacheKey();
}

bool looksKept = true;

} // namespace

void setLooksKept(bool kept) {
    looksKept = kept;
}

bool looksMayBeKept(const QStyle *style) {
    if (!looksKept) {
        return false;
    }
    const QString name = style ? style->name() : QString();
    return name == "fusion" || name == "windows" || name == "windowsvista" || name == "windows11";
}

QByteArray lookKey(const QStyleOptionButton &option, qreal scale) {
    QByteArray bytes;
    QDataStream key(&bytes, QIODevice::WriteOnly);
    addCommon(key, option, scale);
    key << int(option.features) << option.text << option.icon.cacheKey() << option.iconSize;
    return bytes;
}

QByteArray lookKey(const QStyleOptionSlider &option, qreal scale) {
    QByteArray bytes;
    QDataStream key(&bytes, QIODevice::WriteOnly);
    addCommon(key, option, scale);
    key << int(option.subControls) << int(option.activeSubControls) << int(option.orientation)
        << option.minimum << option.maximum << option.sliderPosition << option.sliderValue
        << option.singleStep << option.pageStep << option.upsideDown;
    return bytes;
}

QByteArray lookKey(const QStyleOptionFrame &option, qreal scale) {
    QByteArray bytes;
    QDataStream key(&bytes, QIODevice::WriteOnly);
    addCommon(key, option, scale);
    key << option.lineWidth << option.midLineWidth << int(option.features)
        << int(option.frameShape);
    return bytes;
}

QByteArray lookKey(const QStyleOptionFrame &option, const QLabel &label, qreal scale) {
    QByteArray bytes = lookKey(option, scale);
    QDataStream key(&bytes, QIODevice::Append);
    key << label.text() << int(label.alignment()) << label.wordWrap() << label.indent()
        << label.margin() << int(label.textFormat()) << label.pixmap().cacheKey()
        << label.contentsMargins().left() << label.contentsMargins().top()
        << label.contentsMargins().right() << label.contentsMargins().bottom();
    return bytes;
}

} // namespace ui
