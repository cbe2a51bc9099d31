#pragma once
// Colours in and out of the main window: the context menus of the swatch, the read-out and the
// chart's cells and captions (copy the colour in four forms; paste a colour, or use a cell's
// colour), the chart's own copy items (the whole chart as CSS, SCSS, text or an image) in the
// menus of the chart, its cells and captions, picking a colour from the screen in the swatch's
// menus, Ctrl+C for the focused cell or else the colour being mixed, Ctrl+V anywhere in the
// window, Ctrl+Shift+C for the whole chart as CSS and Ctrl+Shift+P to pick from the screen; and
// colours dragged out of the swatch and the cells, and dropped onto the swatch and the read-out.

#include "colour/charttext.h"
#include "colour/hex.h"

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QDrag;
class QDropEvent;
class QMenu;
class QMouseEvent;
class QWidget;

namespace ui {

class ChartBox;
class ClipboardReader;
class PictureBox;

class ColourMenus : public QObject {
    Q_OBJECT
public:
    // `window` takes the shortcuts; `use` moves a colour into the window (through the bars, so
    // that the usual full redraw follows); `pick` starts a pick from the screen; `chart` is what
    // the chart's items copy.
    ColourMenus(QWidget *window, ChartBox *chart, std::function<void(colour::Rgb)> use,
                std::function<void()> pick);

    // `control` shows the colour that `source` holds. The swatch and its read-out paste a colour
    // into the window, and take one dropped onto them; a chart cell and its caption offer their
    // colour for use, and the chart. The swatch and the cells, which show their own colour, drag
    // it out when the left button is pressed on them and moved past the desktop's drag distance.
    void addSwatch(QWidget *control, const PictureBox *source);
    void addCell(QWidget *control, const PictureBox *source);
    // The chart's own menu: the chart's copy items alone.
    void addChart(QWidget *control);

    // The colour that `control` shows; none for a control not added, or the chart itself.
    std::optional<colour::Rgb> shownColour(const QWidget *control) const;

    // The drag that pressing `control` and moving would start: its colour as text and as a
    // colour, and a swatch of it beside the pointer; none for a control that does not drag.
    std::unique_ptr<QDrag> makeDrag(QWidget *control) const;

    // Ctrl+C: the focused cell's colour, or anywhere else the colour being mixed.
    void copyFocusedColour();
    // Ctrl+V and "Paste colour": the clipboard's text is read and then used as useText says, a
    // text that does not come as an empty one. Until it comes, a second paste takes its place,
    // and a colour dropped or chosen from a cell, or the window closing, abandons it.
    void pasteColour();
    // A pasted or typed text: its colour used, or a beep and a note at the swatch that say
    // it names none. Returns whether it named one.
    bool useText(const QString &text);
    // The whole chart as the form's text, or as the image painted on the screen.
    void copyChart(colour::ChartTextForm form);
    void copyChartImage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Kind { Swatch, Cell, Chart };
    void add(QWidget *control, const PictureBox *source, Kind kind);
    void showMenu(QWidget *control, const QPoint &at);
    void addChartItems(QMenu &menu);
    // Follows a press on `control` and the moves after it, and starts a drag once they pass the
    // drag distance; true where one ran, and the event is taken.
    bool dragWatched(QWidget *control, const QMouseEvent &mouse);
    // A drag over the swatch or the read-out, and its drop: accepted, as a copy, only where it
    // names a colour.
    void dragArrived(QDropEvent &event, bool dropped);

    QWidget *window_;
    ChartBox *chart_;
    ClipboardReader *paste_;
    // The swatch, whose colour Ctrl+C copies where no cell has the focus.
    const PictureBox *swatch_ = nullptr;
    std::function<void(colour::Rgb)> use_;
    std::function<void()> pick_;
    struct Shown {
        const PictureBox *source;
        Kind kind;
    };
    QHash<const QWidget *, Shown> shown_;
    // Where the left button went down on a control that drags its colour.
    QPointer<QWidget> pressed_;
    QPoint pressedAt_;
};

} // namespace ui
