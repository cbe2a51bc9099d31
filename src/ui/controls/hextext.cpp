#include "ui/controls/hextext.h"

#include "colour/chars.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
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
};

HexTextPainter::HexTextPainter() = default;
HexTextPainter::~HexTextPainter() = default;

HexTextPainter::Resolution HexTextPainter::resolutionOf(const QPaintDevice &device) {
    return {device.devicePixelRatioF(), device.logicalDpiX(), device.logicalDpiY()};
}

const HexTextPainter::Table &HexTextPainter::tableFor(const QFont &font, const QPaintDevice &device,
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

} // namespace ui
