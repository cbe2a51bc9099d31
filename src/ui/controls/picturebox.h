#pragma once
// A picture box: a focusable panel painted in one background colour, that may hold other
// controls or show a picture drawn from its top-left corner and clipped to its box.

#include "colour/hex.h"
#include "colour/vision.h"
#include "ui/platform/colourdrag.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include <string_view>

class QPainter;

namespace ui {

// What a box that tells its colour tells of `rgb`: the colour in its forms and how well black and
// white text read on it, then the lines `also`, each after `lineBreak`.
QString colourTold(colour::Rgb rgb, std::string_view lineBreak, const QStringList &also = {});

// `rect` of `widget` painted as a bordered box of one colour paints itself: the fill inside a
// line of the palette's dark colour, with the focus mark where `focused`.
void paintBorderedBox(QPainter &painter, const QWidget &widget, const QRect &rect,
                      const QColor &fill, bool focused);

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // The background colour as a colour number (red in the low byte).
    void setBackColor(colour::ColourNumber number);
    colour::ColourNumber backColor() const { return backColor_; }

    void setPicture(const QPixmap &picture);

    // The view its colour is painted through (the chart seen with a colour-vision deficiency);
    // none or normal vision paints the colour itself. Only the painting follows it: the colour,
    // its texts and what is heard stay the box's own.
    void setViewedThrough(const colour::Vision *vision) { vision_ = vision; }

    // A one-pixel dark border around the box, as the chart's cells and the swatch have.
    void setBordered(bool bordered);

    // What a screen reader hears the box as; a "%1" in it stands for the hex text of the colour
    // that the box shows at the moment it is asked ("Preview %1").
    void setHeardName(const QString &name);
    const QString &heardName() const { return heardName_; }

    // A box that tells its colour: a tooltip, and a screen reader's description, with the
    // colour in its forms and how well black and white text read on it. Both are made when
    // they are asked for, so that a redraw costs nothing more.
    void setTellsColour(bool tells);
    // Lines it tells after its colour's, made when they are asked for (a cell's contrast with
    // the colour being mixed, the keys that type and pick a colour).
    void setAlsoTold(std::function<QStringList()> lines) { alsoTold_ = std::move(lines); }
    // What it tells; empty for a box that does not.
    QString colourTold(std::string_view lineBreak) const;

    // Paints the box as it stands, in its own coordinates: what its paint event paints.
    void paint(QPainter &painter) const;

    // A box that drags its colour out (ui/platform/colourdrag.h): pressing the left button on it
    // and moving past the desktop's drag distance starts a drag of the colour it shows.
    void setDragsColour(bool drags);
    // A box that takes a colour dropped onto it: colourDropped says which.
    void setTakesDroppedColour(bool takes);

signals:
    void colourDropped(colour::Rgb rgb);

protected:
    // Whether the box paints the focus mark: when it has the focus.
    virtual bool showsFocusMark() const { return hasFocus(); }
    // The colour that a drag begun by a press at `at` carries out: the box's own where it drags
    // its colour, none where a press there drags nothing.
    virtual std::optional<colour::Rgb> colourDraggedFrom(QPoint at) const;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The Menu key and Shift+F10 open the box's context menu, as a right click does.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void repaintBox();
    // A press or a double click: the colour it may drag out, and where the gesture began.
    void startGesture(const QMouseEvent &event);

    colour::ColourNumber backColor_ = 0xFFFFFF;
    QPixmap picture_;
    bool bordered_ = false;
    bool tellsColour_ = false;
    QString heardName_;
    std::function<QStringList()> alsoTold_;
    const colour::Vision *vision_ = nullptr;
    bool dragsColour_ = false;
    DragGesture drag_;
    // The colour that the press being held would drag out; none for a press that drags nothing.
    std::optional<colour::Rgb> dragged_;
};

} // namespace ui
