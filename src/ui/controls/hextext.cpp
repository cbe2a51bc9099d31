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

    void build(const QFont &font, const QPaintDevice &device) {
        // Lines under, over or through the text are drawn by the layout.
        if (font.underline() || font.overline() || font.strikeOut()) {
            return;
        }
        for (int a = 0; a < hexDigitCount; ++a) {
            if (!laidOut(QString(QChar(hexDigits[a])), font, device, &width[std::size_t(a)])) {
                return;
            }
            for (int b = 0; b < hexDigitCount; ++b) {
                const std::optional<QGlyphRun> run =
                    laidOut(QString(QChar(hexDigits[a])) + QChar(hexDigits[b]), font, device);
                if (!run) {
                    return;
                }
                if (a == 0 && b == 0) {
                    rawFont = run->rawFont();
                } else if (run->rawFont() != rawFont) {
                    return;
                }
                glyph[std::size_t(a)] = run->glyphIndexes()[0];
                glyph[std::size_t(b)] = run->glyphIndexes()[1];
                advance[std::size_t(a)][std::size_t(b)] =
                    run->positions()[1].x() - run->positions()[0].x();
            }
        }
        // The pairs must add up to the layout of longer texts: kerning or shaping that reaches
        // past a pair would place their glyphs elsewhere.
        for (const QString &text :
             {QStringLiteral("0123456789ABCDEF"), QStringLiteral("FEDCBA9876543210"),
              QStringLiteral("1A7F4D"), QStringLiteral("111111"), QStringLiteral("AFAFAF")}) {
            qreal textWidth = 0;
            const std::optional<QGlyphRun> run = laidOut(text, font, device, &textWidth);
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

const HexTextPainter::Table &HexTextPainter::tableFor(const QFont &font,
                                                      const QPaintDevice &device) {
    const qreal scale = device.devicePixelRatioF();
    for (const std::unique_ptr<Table> &table : tables_) {
        if (table->font == font && table->scale == scale && table->dpiX == device.logicalDpiX() &&
            table->dpiY == device.logicalDpiY()) {
            return *table;
        }
    }
    auto table = std::make_unique<Table>();
    table->font = font;
    table->scale = scale;
    table->dpiX = device.logicalDpiX();
    table->dpiY = device.logicalDpiY();
    table->build(font, device);
    tables_.push_back(std::move(table));
    return *tables_.back();
}

std::optional<QList<QPointF>> HexTextPainter::placesFromTable(const QString &text,
                                                              const QFont &font,
                                                              const QPaintDevice &device) {
    const Table &table = tableFor(font, device);
    if (!table.usable || !isHex(text)) {
        return std::nullopt;
    }
    return table.positions(text);
}

void HexTextPainter::drawLeftCentred(QPainter &painter, const QRect &rect, const QString &text,
                                     const QFont &font, const QPaintDevice &device, Cut cut) {
    const Table &table = tableFor(font, device);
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
        (cut == Cut::AtBox && !table.inkStaysIn(text, origin, rect, device.devicePixelRatioF()));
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
