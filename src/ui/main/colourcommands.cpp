#include "ui/main/colourcommands.h"

#include "colour/parse.h"
#include "colour/suggest.h"
#include "ui/controls/note.h"
#include "ui/controls/picturebox.h"
#include "ui/main/chartbox.h"
#include "ui/platform/beep.h"
#include "ui/platform/clipboard.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QScopeGuard>
#include <QWidget>

#include <cmath>
#include <utility>

namespace ui {

ColourCommands::ColourCommands(QWidget *window, ChartBox *chart,
                               std::function<void(colour::Rgb)> use, std::function<void()> pick)
    : QObject(window), window_(window), chart_(chart), paste_(new ClipboardReader(this)),
      use_(std::move(use)), pick_(std::move(pick)) {
    // A paste still on its way when the window closes must not change what closing stored.
    window->installEventFilter(this);

    copyForms_ = {copyForm(colour::colourHexText), copyForm(colour::styleHexText),
                  copyForm(colour::styleRgbText), copyForm(colour::styleHslText),
                  copyForm(colour::styleOklchText)};
    // Where the colour falls short of a level with black or white text: the nearest colour that
    // reaches it, worked out as the menu opens.
    for (const auto &[name, text] : {std::pair{"white", colour::Rgb{255, 255, 255}},
                                     std::pair{"black", colour::Rgb{0, 0, 0}}}) {
        for (const auto &[level, hundredths] : {std::pair{"AA", 450}, std::pair{"AAA", 700}}) {
            const colour::ContrastTarget target{text, hundredths};
            const QString label =
                QString("Use nearest colour for %1 text, %2 (%3)").arg(name, level);
            suggestions_.append(colourAction(
                [target, label](colour::Rgb rgb) -> std::optional<QString> {
                    const std::optional<colour::Rgb> nearest = colour::nearestPassing(rgb, target);
                    if (!nearest) {
                        return std::nullopt;
                    }
                    return label.arg(QString::fromStdString(colour::styleHexText(*nearest)));
                },
                [this, target](colour::Rgb rgb) {
                    if (const std::optional<colour::Rgb> nearest =
                            colour::nearestPassing(rgb, target)) {
                        useColour(*nearest);
                    }
                }));
        }
    }
    // All of the desktop's keys for a standard command: on X11, Shift+Insert pastes too.
    pasteColour_ = command("Paste colour", QKeySequence::keyBindings(QKeySequence::Paste),
                           [this] { pasteColour(); });
    pickColour_ =
        command("Pick colour from screen", {Qt::CTRL | Qt::SHIFT | Qt::Key_P}, [this] { pick_(); });
    useThisColour_ = command("Use this colour", [this] { useColour(aimed_); });
    chartTexts_ = {
        command("Copy chart as CSS", {Qt::CTRL | Qt::SHIFT | Qt::Key_C},
                [this] { copyChart(colour::ChartTextForm::Css); }),
        command("Copy chart as SCSS", [this] { copyChart(colour::ChartTextForm::Scss); }),
        command("Copy chart as text", [this] { copyChart(colour::ChartTextForm::Text); })};
    copyChartImage_ = command("Copy chart as image", [this] { copyChartImage(); });
    // In no menu: the focused cell, or the swatch, tells which colour it copies.
    command("Copy colour", QKeySequence::keyBindings(QKeySequence::Copy),
            [this] { copyFocusedColour(); });
}

QList<QAction *> ColourCommands::menuItems(Kind kind) const {
    switch (kind) {
    case Kind::Swatch:
        return copyForms_ + QList<QAction *>{nullptr} + suggestions_ +
               QList<QAction *>{nullptr, pasteColour_, pickColour_};
    case Kind::Cell:
        return copyForms_ + QList<QAction *>{nullptr} + suggestions_ +
               QList<QAction *>{nullptr, useThisColour_, nullptr} + chartTexts_ +
               QList<QAction *>{copyChartImage_};
    case Kind::Chart:
        return chartTexts_ + QList<QAction *>{copyChartImage_} +
               (chartViews_ ? QList<QAction *>{nullptr, chartViews_} : QList<QAction *>{});
    }
    return {};
}

// The actions --------------------------------------------------------------------------------

QAction *ColourCommands::command(const QString &text, const std::function<void()> &run) {
    auto *action = new QAction(text, this);
    connect(action, &QAction::triggered, this, run);
    return action;
}

QAction *ColourCommands::command(const QString &text, const QList<QKeySequence> &shortcuts,
                                 const std::function<void()> &run) {
    QAction *action = command(text, run);
    action->setShortcuts(shortcuts);
    // The menus show no keys beside their items.
    action->setShortcutVisibleInContextMenu(false);
    // Everywhere in the window, but not where the focused control takes the key itself: the
    // range box takes every key that types a character, a text box its own editing keys.
    action->setShortcutContext(Qt::WindowShortcut);
    window_->addAction(action);
    return action;
}

QAction *ColourCommands::colourAction(ColourText text,
                                      const std::function<void(colour::Rgb)> &run) {
    QAction *action = command({}, [this, run] { run(aimed_); });
    colourItems_.push_back({action, std::move(text)});
    return action;
}

QAction *ColourCommands::copyForm(std::string (*form)(colour::Rgb)) {
    return colourAction(
        [form](colour::Rgb rgb) { return "Copy " + QString::fromStdString(form(rgb)); },
        [form](colour::Rgb rgb) { copyToClipboard(QString::fromStdString(form(rgb))); });
}

// The menus ----------------------------------------------------------------------------------

void ColourCommands::addSwatch(QWidget *control, const PictureBox *source) {
    swatch_ = source;
    if (control != source) {
        readOut_ = control;
    }
    add(control, source, Kind::Swatch);
}

void ColourCommands::addChart() {
    add(chart_, nullptr, Kind::Chart);
}

void ColourCommands::add(QWidget *control, const PictureBox *source, Kind kind) {
    shown_.insert(control, {source, kind});
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint &at) { showMenu(control, at); });
}

void ColourCommands::showMenu(QWidget *control, const QPoint &at) {
    const auto found = shown_.find(control);
    if (found == shown_.end()) {
        return;
    }
    Kind kind = found->kind;
    aimed_ = found->source ? colour::rgbOf(found->source->backColor()) : colour::Rgb{};
    // On the chart, the menu of the cell or caption under the point, if any.
    if (control == chart_) {
        if (const ChartItem item = chart_->itemAt(at); item.kind != ChartItem::Kind::None) {
            kind = Kind::Cell;
            aimed_ = colour::rgbOf(chart_->Picture1(item.index).backColor);
        }
    }
    for (const ColourItem &item : colourItems_) {
        const std::optional<QString> text = item.text(aimed_);
        item.action->setText(text.value_or(QString()));
        item.action->setVisible(text.has_value());
    }
    // A chart never filled (a stored channel choice that names none) has nothing to copy: its
    // items stand greyed while the menu is open. Ctrl+Shift+C stays live, and beeps.
    const bool filled = chart_->made().has_value();
    for (QAction *copy : std::as_const(chartTexts_)) {
        copy->setEnabled(filled);
    }
    const auto enableAgain = qScopeGuard([this] {
        for (QAction *copy : std::as_const(chartTexts_)) {
            copy->setEnabled(true);
        }
    });

    QMenu menu(control);
    for (QAction *item : menuItems(kind)) {
        if (!item) {
            menu.addSeparator();
        } else {
            menu.addAction(item);
        }
    }
    menu.exec(control->mapToGlobal(at));
}

// What the commands do -----------------------------------------------------------------------

bool ColourCommands::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_ && event->type() == QEvent::Hide) {
        paste_->cancel();
    }
    return QObject::eventFilter(watched, event);
}

void ColourCommands::copyFocusedColour() {
    // A focused swatch or cell tells its own colour; any other control (the chart itself too)
    // none, and then the colour being mixed is copied.
    const QWidget *focused = window_->focusWidget();
    std::optional<colour::Rgb> rgb;
    if (focused == swatch_) {
        rgb = colour::rgbOf(swatch_->backColor());
    } else if (focused == chart_) {
        if (const std::optional<int> cell = chart_->focusedCell()) {
            rgb = colour::rgbOf(chart_->Picture1(*cell).backColor);
        }
    }
    if (!rgb && swatch_) {
        rgb = colour::rgbOf(swatch_->backColor());
    }
    if (rgb) {
        copyToClipboard(QString::fromStdString(colour::colourHexText(*rgb)));
    }
}

namespace {

// No colour text is longer than a few hundred characters: a paste stops reading past this, so
// that a long text on the clipboard costs neither memory nor time.
constexpr std::size_t longestColourText = 64 * 1024;

// "the text is 50 MB long": in the units that a file manager would give it.
QString lengthText(std::size_t bytes) {
    constexpr double kilobyte = 1024.0, megabyte = 1024.0 * 1024.0;
    return bytes >= megabyte ? QString("%1 MB").arg(std::llround(double(bytes) / megabyte))
                             : QString("%1 KB").arg(std::llround(double(bytes) / kilobyte));
}

} // namespace

void ColourCommands::pasteColour() {
    ClipboardRequest request;
    request.bound = longestColourText;
    request.tooLong = [this](std::size_t length) {
        beep();
        tell("Not a colour: the text is " + lengthText(length) + " long.");
    };
    paste_->read(
        ClipboardSource::Clipboard, [this](const QString &text) { useText(text); },
        std::move(request));
}

void ColourCommands::useColour(colour::Rgb rgb) {
    paste_->cancel();
    use_(rgb);
}

bool ColourCommands::useText(const QString &text, colour::TextCame came) {
    const std::string utf8 = text.toStdString();
    const colour::PastedColour pasted = colour::readPastedColour(utf8);
    const QString note = QString::fromStdString(colour::pastedColourNote(pasted, utf8, came));
    if (pasted.kind == colour::PastedColour::Kind::Colour) {
        use_(pasted.colour);
        // A colour outside sRGB is shown as its nearest: the note says so, without a beep.
        if (!note.isEmpty()) {
            tell(note);
        }
        return true;
    }
    beep();
    tell(note);
    return false;
}

void ColourCommands::tell(const QString &note) {
    // At the swatch, leaving it and the read-out (or the editor in its place) in sight.
    if (swatch_) {
        showNote(const_cast<PictureBox *>(swatch_), note, readOut_);
    }
}

void ColourCommands::copyChart(colour::ChartTextForm form) {
    // A chart never filled has nothing to say.
    const std::optional<ChartBox::Made> made = chart_->made();
    if (!made) {
        beep();
        return;
    }
    copyToClipboard(QString::fromStdString(
        colour::chartText(chart_->cellsShown(), made->start, made->channel, made->step, form)));
}

void ColourCommands::copyChartImage() {
    // As painted, in the screen's own pixels: at twice the scale, twice the size.
    copyImageToClipboard(chart_->trueColourImage());
}

} // namespace ui
