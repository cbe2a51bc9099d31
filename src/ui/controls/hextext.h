#pragma once
// Hex texts (0-9 and A-F, as the chart's captions show) painted from a table instead of being
// laid out and shaped at every paint. For each font the table holds the glyph of each of the 16
// characters and the advance of each one before each other, read once from the text layout of
// every pair; a caption painted from it lands on the very pixels that the laid-out text would. A
// font in which the layout does not come down to pairs (a ligature, a glyph from another font,
// kerning across three characters), or that draws lines under, over or through its text, is
// painted through the layout, as any other text.

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QFont;
class QPainter;
class QPaintDevice;
class QRect;

namespace ui {

class HexTextPainter {
public:
    HexTextPainter();
    ~HexTextPainter();
    HexTextPainter(const HexTextPainter &) = delete;
    HexTextPainter &operator=(const HexTextPainter &) = delete;

    // Paints `text` in the painter's pen, left-aligned in `rect` and centred in its height, as
    // QPainter::drawText with Qt::AlignLeft | Qt::AlignVCenter paints it. `device` is what the
    // painter paints on, whose resolution the font is laid out for.
    void drawLeftCentred(QPainter &painter, const QRect &rect, const QString &text,
                         const QFont &font, const QPaintDevice &device);

    // Where the glyphs of `text` stand when it is painted from the table, each from the first
    // one's place; nothing where it is laid out instead (a text that is not hex, a font that the
    // table cannot stand for).
    std::optional<QList<QPointF>> placesFromTable(const QString &text, const QFont &font,
                                                  const QPaintDevice &device);
    // How many texts drawLeftCentred has painted from the table.
    int textsFromTable() const { return textsFromTable_; }

private:
    struct Table;
    const Table &tableFor(const QFont &font, const QPaintDevice &device);

    std::vector<std::unique_ptr<Table>> tables_;
    int textsFromTable_ = 0;
};

} // namespace ui
