#pragma once
// The chart's picture box. It paints its 32 cells and their captions itself, in one pass, so that
// a redraw costs one paint of the chart and not 64 paints of small controls. The cells and the
// captions stay controls of their own, with their names, places, focus, menus and what a screen
// reader hears; they only leave their painting to the chart.

#include "colour/series.h"
#include "colour/vision.h"
#include "ui/controls/controlarray.h"
#include "ui/controls/hextext.h"
#include "ui/controls/picturebox.h"

#include <QImage>

#include <optional>

class QLabel;

namespace ui {

class ChartBox : public PictureBox {
    Q_OBJECT
public:
    explicit ChartBox(QWidget *parent = nullptr);

    // Cell `index` (1 to 32) and its caption, both children of the chart; from now on the chart
    // paints them.
    void addCell(int index, PictureBox *cell, QLabel *caption);

    // How the chart's cells were made: from which colour, varying which channel, by which step.
    struct Made {
        colour::Rgb start;
        colour::Channel channel;
        int step;
    };

    // Shows the cells' colours and each one's hex text in its caption, and repaints what
    // changed; `made` says how they were made.
    void showCells(const colour::ChartCells &cells, Made made);

    // What the cells show and how it was made; none before the chart was first filled (a stored
    // channel choice that names no channel leaves it unfilled).
    std::optional<Made> made() const { return made_; }
    colour::ChartCells cellsShown() const;

    // The view the cells (and the swatch, which looks here too) are painted through; every start
    // is normal vision. Setting it repaints the cells and says it to a screen reader in the
    // chart's description.
    void setVision(colour::Vision vision);
    colour::Vision vision() const { return vision_; }
    const colour::Vision *visionShown() const { return &vision_; }
    // The chart as painted in its true colours, whatever the view: what "Copy chart as image"
    // copies.
    QImage trueColourImage();

    // What paints the captions' hex texts, whose table the tests hold the captions to.
    HexTextPainter &captionPainter() { return hexText_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintCaption(QPainter &painter, const QLabel &caption,
                      const HexTextPainter::Resolution &resolution);

    ControlArray<PictureBox, colour::chartCellCount> cells_;
    ControlArray<QLabel, colour::chartCellCount> captions_;
    HexTextPainter hexText_;
    std::optional<Made> made_;
    colour::Vision vision_ = colour::Vision::Normal;
};

} // namespace ui
