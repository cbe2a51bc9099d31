#pragma once
// The main window's colour commands, each a QAction made once: copy the colour in its forms,
// paste a colour (Ctrl+V), pick one from the screen (Ctrl+Shift+P), use a cell's colour, copy
// the whole chart as CSS (Ctrl+Shift+C), SCSS, text or an image, and Ctrl+C for the focused
// cell's colour or else the colour being mixed; and the context menus that show them, on the
// swatch, the read-out, the chart and its cells and captions. The window's shortcuts act
// everywhere in it but the range box, whose keys type characters.
//
// A menu is about the colour that its control shows: as it opens, each colour item takes its
// text from that colour, or stands hidden where it does not apply to it. Adding an item is one
// action (colourAction, or copyForm for a form of the colour) and one line in the list of the
// menu it shows in (menuItems).

#include "colour/charttext.h"
#include "colour/hex.h"
#include "colour/parse.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QPoint;
class QWidget;

namespace ui {

class ChartBox;
class ClipboardReader;
class PictureBox;

class ColourCommands : public QObject {
    Q_OBJECT
public:
    // `window` takes the shortcuts; `use` moves a colour into the window; `pick` starts a pick
    // from the screen; `chart` is what the chart's items copy.
    ColourCommands(QWidget *window, ChartBox *chart, std::function<void(colour::Rgb)> use,
                   std::function<void()> pick);

    // `control` shows the colour that `source` holds. The swatch and its read-out paste a colour
    // into the window and pick one.
    void addSwatch(QWidget *control, const PictureBox *source);
    // The chart: a cell and its caption offer the cell's colour for use, and the chart; the
    // chart's own menu, away from them, holds the chart's items alone. Ctrl+C copies the colour
    // of the cell that holds the focus.
    void addChart();
    // The chart's menu ends with `views`, the submenu of the views the chart is painted through.
    void setChartViews(QAction *views) { chartViews_ = views; }

    // A colour that came into the window by a drop: a paste still on its way is abandoned, and
    // the colour used.
    void useColour(colour::Rgb rgb);
    // A pasted or typed text: its colour used, or a beep and a note at the swatch that say
    // it names none (in the words of the way it came). A colour outside sRGB is used as its
    // nearest, and the note says so. Returns whether it named a colour.
    bool useText(const QString &text, colour::TextCame came = colour::TextCame::Pasted);

private:
    enum class Kind { Swatch, Cell, Chart };
    // Returns the text of a colour item for a colour, or none where the item does not apply.
    using ColourText = std::function<std::optional<QString>(colour::Rgb)>;

    // A command of the window: its text and, where it has one, the shortcut that gives it.
    QAction *command(const QString &text, const std::function<void()> &run);
    QAction *command(const QString &text, const QList<QKeySequence> &shortcuts,
                     const std::function<void()> &run);
    // A command about the colour of the control whose menu is open.
    QAction *colourAction(ColourText text, const std::function<void(colour::Rgb)> &run);
    // "Copy <form>", which copies exactly that form of the colour.
    QAction *copyForm(std::string (*form)(colour::Rgb));

    void add(QWidget *control, const PictureBox *source, Kind kind);
    // The items of a control's menu in their order; none stands for a separator.
    QList<QAction *> menuItems(Kind kind) const;
    void showMenu(QWidget *control, const QPoint &at);

    // Ctrl+C: the focused cell's colour, or anywhere else the colour being mixed.
    void copyFocusedColour();
    // Ctrl+V and "Paste colour": the clipboard's text is read and then used as useText says, a
    // text that does not come as an empty one. Until it comes, a second paste takes its place,
    // and a colour dropped or chosen from a cell, or the window closing, abandons it.
    void pasteColour();
    // The whole chart as the form's text, or as the image painted on the screen.
    void copyChart(colour::ChartTextForm form);
    void copyChartImage();

    // A note at the swatch.
    void tell(const QString &note);

    bool eventFilter(QObject *watched, QEvent *event) override;

    QWidget *window_;
    ChartBox *chart_;
    ClipboardReader *paste_;
    std::function<void(colour::Rgb)> use_;
    std::function<void()> pick_;
    // The swatch, whose colour Ctrl+C copies where no cell has the focus.
    const PictureBox *swatch_ = nullptr;
    // The read-out under it, which a note at the swatch leaves in sight.
    const QWidget *readOut_ = nullptr;
    struct Shown {
        const PictureBox *source;
        Kind kind;
    };
    QHash<const QWidget *, Shown> shown_;

    // The colour of the control whose menu is open, which its colour items act on.
    colour::Rgb aimed_{};
    struct ColourItem {
        QAction *action;
        ColourText text;
    };
    std::vector<ColourItem> colourItems_;

    // The items, in the order the menus show them.
    QList<QAction *> copyForms_;
    // The nearest colours that pass AA and AAA with white and with black text.
    QList<QAction *> suggestions_;
    QAction *pasteColour_;
    QAction *pickColour_;
    QAction *useThisColour_;
    // The chart's copies as text, greyed in a menu while the chart was never filled.
    QList<QAction *> chartTexts_;
    QAction *copyChartImage_;
    QAction *chartViews_ = nullptr;
};

} // namespace ui
