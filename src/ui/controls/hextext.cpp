#include "ui/controls/hextext.h"

#include "colour/chars.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace ui {

namespace {

constexpr char16_t hexDigits[] = u"0123456789ABCDEF";
constexpr int hexDigitCount = 16;

// The table holds the digits as hex texts are written: upper case only.
int digitIndex(QChar c) {
    return colour::upperCaseHexDigitValue(c.unicode());
}

bool isHex(const QString &text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return digitIndex(c) >= 0; });
}

// Every pair of digits, each once, in 257 digits (a de Bruijn sequence): the Lyndon words of
// one and two digits in order, "0", "01", "02" ... "0F", "1", "12" ... "EF", "F", and the
// first digit again to close the cycle.
QString everyDigitPair() {
    QString text;
    text.reserve(hexDigitCount * hexDigitCount + 1);
    for (int a = 0; a < hexDigitCount; ++a) {
        text += QChar(hexDigits[a]);
        for (int b = a + 1; b < hexDigitCount; ++b) {
            text += QChar(hexDigits[a]);
            text += QChar(hexDigits[b]);
        }
    }
    text += QChar(hexDigits[0]);
    return text;
}

// The one line that the layout makes of `text`, with its glyphs, as drawText lays it out.
std::optional<QGlyphRun> laidOut(const QString &text, const QFont &font, const QPaintDevice &device,
                                 qreal *width = nullptr) {
    QTextLayout layout(text, font, &device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = line.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size()) {
        return std::nullopt;
    }
    if (width) {
        *width = line.naturalTextWidth();
    }
    return runs[0];
}

} // namespace

namespace {

// The pixels that one digit's glyph leaves on a caption's background, painted alone at one place
// within a device pixel: which pixels it touches, and their colours there.
struct DigitPixels {
    // The box of the pixels touched, from the device pixel that holds the glyph's origin (its
    // column) and from the caption's top (its row).
    QRect box;
    std::vector<QRgb> colours;   // box.width() * box.height(), row by row
    std::vector<quint8> touched; // the same
};

// A pixel that two neighbouring glyphs both touch, from the first one's column, and its colour
// where the two are painted together: the second blends over the first there.
struct SharedPixel {
    int x, y;
    QRgb colour;
};

// The digits' pixels for one look of a caption: the scale, the pen, the background, the format of
// the image painted on, and where the base line stands below the caption's top. A text's pixels
// are its glyphs' pixels, each in its place, and where two neighbours touch one pixel, the
// colour they leave there together.
struct PixelSet {
    qreal scale = 0;
    QRgb pen = 0;
    QRgb background = 0;
    QImage::Format format = QImage::Format_Invalid;
    qreal baseline = 0; // device pixels below the caption's top
    int height = 0;     // the caption's height in device pixels
    // The first texts are painted as glyphs too and held to what the glyphs left on the device:
    // the device may paint glyphs otherwise than an image in memory does (text smoothed by
    // subpixels is painted so only on a window). One that differs sets the pixels aside.
    int agreed = 0;
    bool setAside = false;
    // [digit * 64 + where the origin stands in its device pixel, in 64ths]: made when first used
    std::array<std::optional<DigitPixels>, 16 * 64> digits;
    // [(first digit * 16 + second) * 64 + the first's place in its pixel]: made when first used
    QHash<int, std::vector<SharedPixel>> shared;
    // The caption being put together.
    QImage caption;
};

} // namespace

struct HexTextPainter::Table {
    QFont font;
    qreal scale = 0;
    int dpiX = 0;
    int dpiY = 0;
    bool usable = false;
    QRawFont rawFont;
    std::array<quint32, hexDigitCount> glyph{};
    // advance[a][b]: how far digit b stands from digit a before it.
    std::array<std::array<qreal, hexDigitCount>, hexDigitCount> advance{};
    // width[a]: how wide digit a is as the last of a text.
    std::array<qreal, hexDigitCount> width{};
    qreal ascent = 0;
    qreal height = 0;
    // ink[a]: the box that digit a's glyph covers, from its place on the base line.
    std::array<QRectF, hexDigitCount> ink{};
    std::vector<std::unique_ptr<PixelSet>> pixelSets;

    qreal widthOf(const QString &text) const {
        qreal x = 0;
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            x += advance[std::size_t(digitIndex(text[i]))][std::size_t(digitIndex(text[i + 1]))];
        }
        return text.isEmpty() ? 0 : x + width[std::size_t(digitIndex(text.back()))];
    }

    // Whether the ink of `text`, painted from `origin` on its base line, stays inside `rect`:
    // each glyph's box as the font engine gives it, grown to whole device pixels.
    bool inkStaysIn(const QString &text, QPointF origin, const QRect &rect, qreal scale) const {
        const qreal left = rect.x() * scale, right = (rect.x() + rect.width()) * scale;
        const qreal top = rect.y() * scale, bottom = (rect.y() + rect.height()) * scale;
        qreal x = origin.x();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const std::size_t digit = std::size_t(digitIndex(text[i]));
            const QRectF box = ink[digit].translated(x, origin.y());
            if (std::floor(box.left() * scale) < left || std::floor(box.top() * scale) < top ||
                std::ceil(box.right() * scale) > right ||
                std::ceil(box.bottom() * scale) > bottom) {
                return false;
            }
            if (i + 1 < text.size()) {
                x += advance[digit][std::size_t(digitIndex(text[i + 1]))];
            }
        }
        return true;
    }

    QList<QPointF> positions(const QString &text) const {
        QList<QPointF> at;
        at.reserve(text.size());
        qreal x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            at.append(QPointF(x, 0));
            if (i + 1 < text.size()) {
                x +=
                    advance[std::size_t(digitIndex(text[i]))][std::size_t(digitIndex(text[i + 1]))];
            }
        }
        return at;
    }

    // How many texts were laid out to build the table.
    int layouts = 0;
    std::optional<QGlyphRun> layOut(const QString &text, const QFont &font,
                                    const QPaintDevice &device, qreal *width = nullptr) {
        ++layouts;
        return laidOut(text, font, device, width);
    }

    void build(const QFont &font, const QPaintDevice &device) {
        // Lines under, over or through the text are drawn by the layout.
        if (font.underline() || font.overline() || font.strikeOut()) {
            return;
        }
        for (int a = 0; a < hexDigitCount; ++a) {
            if (!layOut(QString(QChar(hexDigits[a])), font, device, &width[std::size_t(a)])) {
                return;
            }
        }
        // Each digit's advance before each other one, from one text that holds every pair once.
        const QString pairs = everyDigitPair();
        const std::optional<QGlyphRun> run = layOut(pairs, font, device);
        if (!run) {
            return;
        }
        rawFont = run->rawFont();
        const QList<quint32> glyphs = run->glyphIndexes();
        const QList<QPointF> places = run->positions();
        std::array<bool, hexDigitCount> seen{};
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            const auto a = std::size_t(digitIndex(pairs[i]));
            // One glyph for a digit wherever it stands, on one base line.
            if ((seen[a] && glyph[a] != glyphs[i]) || places[i].y() != places[0].y()) {
                return;
            }
            seen[a] = true;
            glyph[a] = glyphs[i];
            if (i + 1 < pairs.size()) {
                advance[a][std::size_t(digitIndex(pairs[i + 1]))] =
                    places[i + 1].x() - places[i].x();
            }
        }
        // The pairs must add up to the layout of longer texts: kerning or shaping that reaches
        // past a pair would place their glyphs elsewhere.
        for (const QString &text :
             {QStringLiteral("0123456789ABCDEF"), QStringLiteral("FEDCBA9876543210"),
              QStringLiteral("1A7F4D"), QStringLiteral("111111"), QStringLiteral("AFAFAF")}) {
            qreal textWidth = 0;
            const std::optional<QGlyphRun> run = layOut(text, font, device, &textWidth);
            if (!run || run->rawFont() != rawFont || textWidth != widthOf(text)) {
                return;
            }
            const QList<QPointF> expected = positions(text);
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (run->glyphIndexes()[i] != glyph[std::size_t(digitIndex(text[i]))] ||
                    run->positions()[i].x() - run->positions()[0].x() != expected[i].x() ||
                    run->positions()[i].y() != run->positions()[0].y()) {
                    return;
                }
            }
        }
        for (int a = 0; a < hexDigitCount; ++a) {
            ink[std::size_t(a)] = rawFont.boundingRect(glyph[std::size_t(a)]);
        }
        const QFontMetricsF metrics(font, &device);
        ascent = metrics.ascent();
        height = metrics.ascent() + metrics.descent();
        usable = true;
    }

    PixelSet &pixelSet(qreal scale, QRgb pen, QRgb background, QImage::Format format,
                       qreal baseline, int height) {
        for (const std::unique_ptr<PixelSet> &set : pixelSets) {
            if (set->scale == scale && set->pen == pen && set->background == background &&
                set->format == format && set->baseline == baseline && set->height == height) {
                return *set;
            }
        }
        auto set = std::make_unique<PixelSet>();
        set->scale = scale;
        set->pen = pen;
        set->background = background;
        set->format = format;
        set->baseline = baseline;
        set->height = height;
        pixelSets.push_back(std::move(set));
        return *pixelSets.back();
    }

    // The margin, in device pixels, left of a glyph painted alone or beside its neighbour.
    int marginFor(const PixelSet &set) const { return int(std::ceil(height * set.scale)) + 2; }

    // Paints `digits`, each `advance` after the one before, the first one's origin `fraction`
    // (64ths) into a device pixel and marginFor(set) device pixels in, as a caption's painting
    // paints them: in the caption's own coordinates, scaled as it is, the base line where the
    // caption has it.
    QImage paintAlone(const PixelSet &set, std::initializer_list<int> digits, qreal advance,
                      int fraction, QRgb pen, QRgb background) const {
        const int margin = marginFor(set);
        QImage image(QSize(6 * margin, set.height), set.format);
        image.fill(background);
        QList<quint32> glyphs;
        QList<QPointF> places;
        for (int digit : digits) {
            places.append(QPointF(advance * qreal(glyphs.size()), 0));
            glyphs.append(glyph[std::size_t(digit)]);
        }
        QGlyphRun run;
        run.setRawFont(rawFont);
        run.setGlyphIndexes(glyphs);
        run.setPositions(places);
        QPainter painter(&image);
        painter.setTransform(QTransform(set.scale, 0, 0, set.scale, margin, 0));
        painter.setPen(QColor::fromRgb(pen));
        painter.drawGlyphRun(QPointF(fraction / 64.0 / set.scale, set.baseline / set.scale), run);
        return image;
    }

    // Digit `digit` alone: painted in the pen on the background for its colours, and in white on
    // black, where any coverage at all shows, for the pixels it touches.
    DigitPixels digitPixels(const PixelSet &set, int digit, int fraction) const {
        const int margin = marginFor(set);
        const QImage coloured = paintAlone(set, {digit}, 0, fraction, set.pen, set.background);
        const QImage mark = paintAlone(set, {digit}, 0, fraction, 0xFFFFFFFF, 0xFF000000);
        QRect box;
        for (int y = 0; y < mark.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(mark.constScanLine(y));
            for (int x = 0; x < mark.width(); ++x) {
                if ((line[x] & 0xFFFFFF) != 0) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        DigitPixels pixels;
        pixels.box = box.translated(-margin, 0);
        for (int y = box.top(); y <= box.bottom() && !box.isEmpty(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(coloured.constScanLine(y));
            const auto *marked = reinterpret_cast<const QRgb *>(mark.constScanLine(y));
            for (int x = box.left(); x <= box.right(); ++x) {
                pixels.colours.push_back(line[x]);
                pixels.touched.push_back((marked[x] & 0xFFFFFF) != 0);
            }
        }
        return pixels;
    }

    // The pixels that digit `a`, its origin `fraction` into a device pixel, and digit `b` after
    // it, `column` device pixels on, both touch, with the colours the two leave there.
    std::vector<SharedPixel> sharedPixels(const PixelSet &set, int a, int b, int fraction,
                                          const DigitPixels &first, const DigitPixels &second,
                                          int column) const {
        std::vector<SharedPixel> shared;
        const auto touches = [](const DigitPixels &pixels, int x, int y) {
            if (!pixels.box.contains(x, y)) {
                return false;
            }
            return bool(pixels.touched[std::size_t((y - pixels.box.top()) * pixels.box.width() + x -
                                                   pixels.box.left())]);
        };
        for (int y = second.box.top(); y <= second.box.bottom(); ++y) {
            for (int x = second.box.left(); x <= second.box.right(); ++x) {
                if (touches(second, x, y) && touches(first, x + column, y)) {
                    shared.push_back({x + column, y, 0});
                }
            }
        }
        if (!shared.empty()) {
            const QImage both = paintAlone(set, {a, b}, advance[std::size_t(a)][std::size_t(b)],
                                           fraction, set.pen, set.background);
            const int margin = marginFor(set);
            for (SharedPixel &pixel : shared) {
                pixel.colour = both.pixel(margin + pixel.x, pixel.y);
            }
        }
        return shared;
    }
};

HexTextPainter::HexTextPainter() = default;
HexTextPainter::~HexTextPainter() = default;

HexTextPainter::Resolution HexTextPainter::resolutionOf(const QPaintDevice &device) {
    return {device.devicePixelRatioF(), device.logicalDpiX(), device.logicalDpiY()};
}

const HexTextPainter::Table &HexTextPainter::tableFor(const QFont &font, const QPaintDevice &device,
                                                      const Resolution &resolution) {
    return mutableTableFor(font, device, resolution);
}

HexTextPainter::Table &HexTextPainter::mutableTableFor(const QFont &font,
                                                       const QPaintDevice &device,
                                                       const Resolution &resolution) {
    for (const std::unique_ptr<Table> &table : tables_) {
        if (table->scale == resolution.scale && table->dpiX == resolution.dpiX &&
            table->dpiY == resolution.dpiY && table->font == font) {
            return *table;
        }
    }
    auto table = std::make_unique<Table>();
    table->font = font;
    table->scale = resolution.scale;
    table->dpiX = resolution.dpiX;
    table->dpiY = resolution.dpiY;
    table->build(font, device);
    layoutsForTables_ += table->layouts;
    tables_.push_back(std::move(table));
    return *tables_.back();
}

std::optional<QList<QPointF>> HexTextPainter::placesFromTable(const QString &text,
                                                              const QFont &font,
                                                              const QPaintDevice &device) {
    const Table &table = tableFor(font, device, resolutionOf(device));
    if (!table.usable || !isHex(text)) {
        return std::nullopt;
    }
    return table.positions(text);
}

void HexTextPainter::drawLeftCentred(QPainter &painter, const QRect &rect, const QString &text,
                                     const QFont &font, const QPaintDevice &device, Cut cut) {
    drawLeftCentred(painter, rect, text, font, device, resolutionOf(device), cut);
}

void HexTextPainter::drawLeftCentred(QPainter &painter, const QRect &rect, const QString &text,
                                     const QFont &font, const QPaintDevice &device,
                                     const Resolution &resolution, Cut cut) {
    const Table &table = tableFor(font, device, resolution);
    if (!table.usable || !isHex(text)) {
        painter.setFont(font);
        if (cut == Cut::AtBox) {
            ++textsClipped_;
            painter.save();
            painter.setClipRect(rect, Qt::IntersectClip);
        }
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, text);
        if (cut == Cut::AtBox) {
            painter.restore();
        }
        return;
    }
    ++textsFromTable_;
    QList<quint32> glyphs;
    glyphs.reserve(text.size());
    for (QChar c : text) {
        glyphs.append(table.glyph[std::size_t(digitIndex(c))]);
    }
    QGlyphRun run;
    run.setRawFont(table.rawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(table.positions(text));
    // As the layout centres one line: its ascent and descent, split evenly above and below.
    const qreal top = rect.y() + (rect.height() - table.height) / 2;
    const QPointF origin(rect.x(), top + table.ascent);
    // A text larger than its box is cut at the box's edges, as a laid-out one is; cut at the box,
    // so is one whose ink leaves the box.
    const bool clipped =
        table.widthOf(text) > rect.width() || table.height > rect.height() ||
        (cut == Cut::AtBox && !table.inkStaysIn(text, origin, rect, resolution.scale));
    if (clipped) {
        ++textsClipped_;
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    painter.drawGlyphRun(origin, run);
    if (clipped) {
        painter.restore();
    }
}

bool HexTextPainter::isHexText(const QString &text) {
    return isHex(text);
}

namespace {

bool isWhole(qreal v) {
    return v == std::floor(v);
}

} // namespace

void HexTextPainter::drawOnBackground(QPainter &painter, const QRect &rect, const QString &text,
                                      const QFont &font, const QColor &background,
                                      const QPaintDevice &device, const Resolution &resolution,
                                      Cut cut) {
    Table &table = mutableTableFor(font, device, resolution);
    if (!table.usable || !isHex(text) ||
        !drawFromPixels(painter, rect, text, background, table, [&] {
            drawLeftCentred(painter, rect, text, font, device, resolution, cut);
        })) {
        drawLeftCentred(painter, rect, text, font, device, resolution, cut);
    }
}

bool HexTextPainter::drawFromPixels(QPainter &painter, const QRect &rect, const QString &text,
                                    const QColor &background, Table &table,
                                    const std::function<void()> &asGlyphs) {
    // The pixels stand for the glyphs only where the painter paints them as a plain image
    // would be: an image in memory, the pen and background whole colours, no other mode or
    // opacity, and the caption's box on whole device pixels at a scale whose arithmetic is exact.
    QPaintEngine *engine = painter.paintEngine();
    const QPaintDevice *target = engine ? engine->paintDevice() : nullptr;
    if (!target || engine->type() != QPaintEngine::Raster ||
        target->devType() != QInternal::Image) {
        return false;
    }
    const QImage::Format format = static_cast<const QImage *>(target)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        return false;
    }
    const QPen &pen = painter.pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255 || background.alpha() != 255 || painter.opacity() != 1 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return false;
    }
    const QTransform device = painter.deviceTransform();
    const qreal scale = table.scale;
    if (device.type() > QTransform::TxScale || device.m11() != scale || device.m22() != scale ||
        scale * (1 / scale) != 1) {
        return false;
    }
    const QRectF box(device.map(QPointF(rect.topLeft())),
                     QSizeF(rect.width() * scale, rect.height() * scale));
    if (!isWhole(box.x()) || !isWhole(box.y()) || !isWhole(box.width()) || !isWhole(box.height())) {
        return false;
    }
    // Where the layout puts the base line, in device pixels below the box's top; a text whose
    // glyphs do not stand on 64ths of a device pixel, as Qt places them, is painted as glyphs.
    const qreal baseline = ((rect.height() - table.height) / 2 + table.ascent) * scale;
    if (!isWhole(baseline * 64)) {
        return false;
    }
    const QList<QPointF> places = table.positions(text);
    PixelSet &set = table.pixelSet(scale, pen.color().rgba(), background.rgba(), format, baseline,
                                   int(box.height()));
    if (set.setAside) {
        return false;
    }
    const QSize size = box.size().toSize();
    if (set.caption.size() != size) {
        set.caption = QImage(size, format);
    }
    constexpr qsizetype longest = 64;
    if (text.size() > longest) {
        return false;
    }
    // Each glyph's column and place in it, and its pixels.
    std::array<int, longest> columns{};
    std::array<int, longest> fractions{};
    std::array<const DigitPixels *, longest> pixels{};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qreal x = (rect.x() + places[i].x()) * scale + device.dx() - box.x();
        const qreal column = std::floor(x);
        const qreal fraction = (x - column) * 64;
        if (!isWhole(fraction)) {
            return false;
        }
        const auto at = std::size_t(i);
        columns[at] = int(column);
        fractions[at] = int(fraction);
        const int digit = digitIndex(text[i]);
        std::optional<DigitPixels> &made = set.digits[std::size_t(digit * 64 + fractions[at])];
        if (!made) {
            made = table.digitPixels(set, digit, fractions[at]);
        }
        pixels[at] = &*made;
        // Only neighbours may touch one pixel: three glyphs there blend in ways that their
        // pairs do not show.
        if (i >= 2 &&
            pixels[at - 2]->box.right() + columns[at - 2] >= pixels[at]->box.left() + columns[at]) {
            return false;
        }
    }
    set.caption.fill(background.rgba());
    auto *bits = reinterpret_cast<QRgb *>(set.caption.bits());
    const qsizetype stride = set.caption.bytesPerLine() / qsizetype(sizeof(QRgb));
    const int width = size.width();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto at = std::size_t(i);
        const DigitPixels &glyph = *pixels[at];
        const int left = glyph.box.left() + columns[at];
        // The caption is cut at its box.
        const int from = std::max(left, 0);
        const int to = std::min(left + glyph.box.width(), width);
        const bool overlapsBefore = i > 0 && pixels[at - 1]->box.right() + columns[at - 1] >= left;
        for (int y = glyph.box.top(); y <= glyph.box.bottom() && from < to; ++y) {
            const std::size_t row = std::size_t((y - glyph.box.top()) * glyph.box.width());
            QRgb *line = bits + y * stride;
            if (!overlapsBefore) {
                // Its untouched pixels hold the background, which no other glyph has touched.
                std::copy(glyph.colours.begin() + qsizetype(row) + (from - left),
                          glyph.colours.begin() + qsizetype(row) + (to - left), line + from);
                continue;
            }
            for (int x = from; x < to; ++x) {
                const std::size_t k = row + std::size_t(x - left);
                if (glyph.touched[k]) {
                    line[x] = glyph.colours[k];
                }
            }
        }
        if (!overlapsBefore) {
            continue;
        }
        // Where both neighbours touch a pixel, the colour the two leave there together.
        const int a = digitIndex(text[i - 1]), b = digitIndex(text[i]);
        const int key = (a * 16 + b) * 64 + fractions[at - 1];
        auto found = set.shared.find(key);
        if (found == set.shared.end()) {
            found = set.shared.insert(key, table.sharedPixels(set, a, b, fractions[at - 1],
                                                              *pixels[at - 1], glyph,
                                                              columns[at] - columns[at - 1]));
        }
        for (const SharedPixel &pixel : *found) {
            const int x = columns[at - 1] + pixel.x;
            if (x >= 0 && x < width) {
                bits[pixel.y * stride + x] = pixel.colour;
            }
        }
    }
    constexpr int checked = 16;
    if (set.agreed < checked) {
        // Held to the glyphs where the whole box is there to read back.
        const auto *image = static_cast<const QImage *>(target);
        const QRect pixels = box.toRect();
        if (!image->rect().contains(pixels) ||
            (engine->systemClip().isEmpty() ? false : !engine->systemClip().contains(pixels)) ||
            painter.hasClipping()) {
            return false;
        }
        const int fromTable = textsFromTable_, clipped = textsClipped_;
        asGlyphs();
        for (int y = 0; y < pixels.height(); ++y) {
            const auto *painted =
                reinterpret_cast<const QRgb *>(image->constScanLine(pixels.y() + y)) + pixels.x();
            const auto *made = reinterpret_cast<const QRgb *>(set.caption.constScanLine(y));
            if (!std::equal(made, made + pixels.width(), painted)) {
                set.setAside = true;
                pixelsSetAside_ = true;
                return true;
            }
        }
        // They agree: counted as painted from the pixels.
        textsFromTable_ = fromTable;
        textsClipped_ = clipped;
        ++set.agreed;
        ++textsFromPixels_;
        return true;
    }
    ++textsFromPixels_;
    if (scale == 1) {
        painter.drawImage(rect.topLeft(), set.caption);
    } else {
        // Drawn in device pixels, pixel for pixel.
        painter.save();
        painter.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale), true);
        painter.drawImage(QPointF(rect.x() * scale, rect.y() * scale), set.caption);
        painter.restore();
    }
    return true;
}

} // namespace ui
