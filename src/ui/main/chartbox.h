#pragma once
// The chart, MainPic: one control that holds the 32 cells, Picture1(1) to Picture1(32), and their
// captions, Label1(1) to Label1(32), as plain values (chartcells.h), and paints them all in one
// pass, so that a redraw costs one paint of the chart and not 64 paints of small controls.
//
// The chart is one stop in the window's tab order and then holds the focus through the cells:
// Tab from the chart goes to cell 1, on to cell 32 and then out to the window's next control;
// Shift+Tab comes back the same way. The arrows, Home, End, Page Up and Page Down move between the
// cells, and a click on a cell gives it the focus. A screen reader hears each cell and caption
// as a child of the chart (chartaccessible.*), with its own place, focus and name.

#include "colour/series.h"
#include "colour/vision.h"
#include "ui/controls/controlarray.h"
#include "ui/controls/hextext.h"
#include "ui/controls/picturebox.h"
#include "ui/layout.h"
#include "ui/main/chartcells.h"

#include <QFont>
#include <QImage>

#include <functional>
#include <optional>

namespace ui {

class ChartBox : public PictureBox {
    Q_OBJECT
public:
    explicit ChartBox(QWidget *parent = nullptr);

    // Cell `index` (1 to 32) and its caption, at their places in the chart.
    void addCell(int index, Place cell, Place caption);

    // The cells and captions as they stand.
    const ChartCell &Picture1(int i) const { return cells_(i); }
    const ChartCaption &Label1(int i) const { return captions_(i); }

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
    // The captions' font; setting it repaints them.
    void setCaptionFont(const QFont &font);
    const QFont &captionFont() const { return captionFont_; }

    // The cell or caption at `point` (the chart's coordinates).
    ChartItem itemAt(const QPoint &point) const;

    // The cell that holds the focus, 1 to 32; none while the chart has no focus or holds it
    // itself.
    std::optional<int> focusedCell() const;
    // Gives cell i the focus, as the arrows do.
    void focusCell(int i);

    // What cell i is heard as and tells: "Chart cell 2, ED86CB", its place, its colour's forms
    // and how it reads with the colour being mixed.
    QString cellName(int i) const;
    QString cellTold(int i, std::string_view lineBreak) const;
    // Lines each cell tells after its colour's, made when they are asked for.
    void setCellAlsoTold(std::function<QStringList(colour::Rgb)> lines) {
        cellAlsoTold_ = std::move(lines);
    }

protected:
    bool showsFocusMark() const override;
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A cell drags its colour out; a caption and the bare chart drag nothing.
    std::optional<colour::Rgb> colourDraggedFrom(QPoint at) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // Moves the focus among the chart's own stops: 0 is the chart itself, 1 to 32 the cells.
    void setFocusedStop(int stop);
    // Tells a screen reader that the focused cell has the focus.
    void tellFocus() const;
    void tellChanged(int child, int type) const;
    // A press of any button gives the cell under it the focus, and the chart itself elsewhere.
    void focusPressed(const QMouseEvent *event);
    void paintCaption(QPainter &painter, const ChartCaption &caption,
                      const HexTextPainter::Resolution &resolution);

    ControlArray<ChartCell, colour::chartCellCount> cells_;
    ControlArray<ChartCaption, colour::chartCellCount> captions_;
    // 0 while the chart holds the focus itself, else the cell that holds it (and holds it again
    // when the chart takes the focus back from a menu or another window).
    int focusedStop_ = 0;
    QFont captionFont_;
    HexTextPainter hexText_;
    std::optional<Made> made_;
    colour::Vision vision_ = colour::Vision::Normal;
    std::function<QStringList(colour::Rgb)> cellAlsoTold_;
};

} // namespace ui
