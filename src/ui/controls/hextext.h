#pragma once
// Hex texts (0-9 and A-F, as the chart's captions show) painted from a table instead of being
// laid out and shaped at every paint. For each font the table holds the glyph of each of the 16
// characters and the advance of each one before each other, read once from the text layout of
// every pair; a caption painted from it lands on the very pixels that the laid-out text would. A
// font in which the layout does not come down to pairs (a ligature, a glyph from another font,
// kerning across three characters), or that draws lines under, over or through its text, is
// painted through the layout, as any other text. On a background of one colour a text is put
// together from its digits' pixels, made once and kept, instead of blending its glyphs again.

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QColor;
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

    // Where a text that reaches past its box is cut: where QPainter::drawText cuts it (where
    // its advance or its line is larger than the box), or, as a control's own painting is cut
    // at the control's edges, wherever its ink leaves the box.
    enum class Cut { AsDrawText, AtBox };

    // Paints `text` in the painter's pen, left-aligned in `rect` and centred in its height, as
    // QPainter::drawText with Qt::AlignLeft | Qt::AlignVCenter paints it. `device` is what the
    // painter paints on, whose resolution the font is laid out for. A text cut at its box is
    // clipped only where its ink does leave it, so that painting many texts that stay in their
    // boxes sets no clip at all.
    void drawLeftCentred(QPainter &painter, const QRect &rect, const QString &text,
                         const QFont &font, const QPaintDevice &device, Cut cut = Cut::AsDrawText);

    // What a table depends on of the device painted on: its scale and resolution, which cost
    // more to ask the device than to paint a digit.
    struct Resolution {
        qreal scale = 1;
        int dpiX = 0;
        int dpiY = 0;
    };
    static Resolution resolutionOf(const QPaintDevice &device);
    // The same, for many texts painted on one device: its resolution read once for all of them.
    void drawLeftCentred(QPainter &painter, const QRect &rect, const QString &text,
                         const QFont &font, const QPaintDevice &device,
                         const Resolution &resolution, Cut cut);

    // Whether `text` is one the table holds: hex digits in upper case, at least one.
    static bool isHexText(const QString &text);

    // The same as drawLeftCentred, on a `rect` that is filled with `background` already, cut at
    // the box: the text's pixels are put together from its digits' pixels, each made once for a
    // font, scale, pen, background and place within a device pixel (and, where two neighbours
    // touch one pixel, the colour the two leave there together), and painted as one image, which
    // costs a fraction of blending the glyphs. Where that could differ from the glyphs' own
    // painting (three glyphs on one pixel, a box between device pixels, a painter that does not
    // paint plain images at whole pixels), the glyphs are painted, as drawLeftCentred does.
    void drawOnBackground(QPainter &painter, const QRect &rect, const QString &text,
                          const QFont &font, const QColor &background, const QPaintDevice &device,
                          const Resolution &resolution, Cut cut);

    // Where the glyphs of `text` stand when it is painted from the table, each from the first
    // one's place; nothing where it is laid out instead (a text that is not hex, a font that the
    // table cannot stand for).
    std::optional<QList<QPointF>> placesFromTable(const QString &text, const QFont &font,
                                                  const QPaintDevice &device);
    // How many texts drawLeftCentred has painted from the table, and how many of all it has
    // painted under a clip of their own.
    int textsFromTable() const { return textsFromTable_; }
    int textsClipped() const { return textsClipped_; }
    // How many texts drawOnBackground has painted from the digits' pixels.
    int textsFromPixels() const { return textsFromPixels_; }
    // Whether the digits' pixels were set aside for a look where the device paints glyphs
    // otherwise than an image in memory (text smoothed by subpixels on a window).
    bool pixelsSetAside() const { return pixelsSetAside_; }
    // How many texts were laid out to build its tables: a few for each font, not one a pair.
    int layoutsForTables() const { return layoutsForTables_; }

private:
    struct Table;
    const Table &tableFor(const QFont &font, const QPaintDevice &device,
                          const Resolution &resolution);
    Table &mutableTableFor(const QFont &font, const QPaintDevice &device,
                           const Resolution &resolution);
    // Paints `text` from its digits' pixels; false where they cannot stand for its glyphs.
    // `asGlyphs` paints the glyphs, which the first texts are held to.
    bool drawFromPixels(QPainter &painter, const QRect &rect, const QString &text,
                        const QColor &background, Table &table,
                        const std::function<void()> &asGlyphs);

    std::vector<std::unique_ptr<Table>> tables_;
    int textsFromTable_ = 0;
    int textsClipped_ = 0;
    int textsFromPixels_ = 0;
    bool pixelsSetAside_ = false;
    int layoutsForTables_ = 0;
};

} // namespace ui
