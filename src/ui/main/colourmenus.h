#pragma once
// Colours in and out of the main window: the context menus of the swatch, the read-out and the
// chart's cells and captions (copy the colour in three forms; paste a colour, or use a cell's
// colour), Ctrl+C for the focused swatch or cell and Ctrl+V anywhere in the window.

#include "colour/hex.h"

#include <QHash>
#include <QObject>

#include <functional>
#include <optional>

class QPoint;
class QWidget;

namespace ui {

class PictureBox;

class ColourMenus : public QObject {
    Q_OBJECT
public:
    // `window` takes the shortcuts; `use` moves a colour into the window (through the bars, so
    // that the usual full redraw follows).
    ColourMenus(QWidget *window, std::function<void(colour::Rgb)> use);

    // `control` shows the colour that `source` holds. The swatch and its read-out paste a colour
    // into the window; a chart cell and its caption offer their colour for use.
    void addSwatch(QWidget *control, const PictureBox *source);
    void addCell(QWidget *control, const PictureBox *source);

    // The colour that `control` shows; none for a control not added.
    std::optional<colour::Rgb> shownColour(const QWidget *control) const;

    void copyFocusedColour();
    void pasteColour();

private:
    void add(QWidget *control, const PictureBox *source, bool pastes);
    void showMenu(QWidget *control, const QPoint &at);

    QWidget *window_;
    std::function<void(colour::Rgb)> use_;
    struct Shown {
        const PictureBox *source;
        bool pastes;
    };
    QHash<const QWidget *, Shown> shown_;
};

} // namespace ui
