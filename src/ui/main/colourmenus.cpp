#include "ui/main/colourmenus.h"

#include "colour/parse.h"
#include "ui/controls/note.h"
#include "ui/controls/picturebox.h"
#include "ui/main/chartbox.h"
#include "ui/platform/beep.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/colourdrag.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>

#include <string>
#include <utility>

namespace ui {

ColourMenus::ColourMenus(QWidget *window, ChartBox *chart, std::function<void(colour::Rgb)> use,
                         std::function<void()> pick)
    : QObject(window), window_(window), chart_(chart), paste_(new ClipboardReader(this)),
      use_(std::move(use)), pick_(std::move(pick)) {
    // A paste still on its way when the window closes must not change what closing stored.
    window->installEventFilter(this);
    // Everywhere in the window; the step box keeps the keys that type a character.
    auto *copy = new QShortcut(QKeySequence::Copy, window);
    connect(copy, &QShortcut::activated, this, &ColourMenus::copyFocusedColour);
    auto *paste = new QShortcut(QKeySequence::Paste, window);
    connect(paste, &QShortcut::activated, this, &ColourMenus::pasteColour);
    auto *copyChartCss = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), window);
    connect(copyChartCss, &QShortcut::activated, this,
            [this] { copyChart(colour::ChartTextForm::Css); });
    auto *pickFromScreen = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), window);
    connect(pickFromScreen, &QShortcut::activated, this, [this] { pick_(); });
}

void ColourMenus::addSwatch(QWidget *control, const PictureBox *source) {
    swatch_ = source;
    add(control, source, Kind::Swatch);
}

void ColourMenus::addCell(QWidget *control, const PictureBox *source) {
    add(control, source, Kind::Cell);
}

void ColourMenus::addChart(QWidget *control) {
    add(control, nullptr, Kind::Chart);
}

void ColourMenus::add(QWidget *control, const PictureBox *source, Kind kind) {
    shown_.insert(control, {source, kind});
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint &at) { showMenu(control, at); });
    // The swatch and its read-out take dropped colours as they take pasted ones.
    control->setAcceptDrops(kind == Kind::Swatch);
    if (kind == Kind::Swatch || control == source) {
        control->installEventFilter(this);
    }
}

std::optional<colour::Rgb> ColourMenus::shownColour(const QWidget *control) const {
    const auto found = shown_.find(control);
    if (found == shown_.end() || !found->source) {
        return std::nullopt;
    }
    return colour::rgbOf(found->source->backColor());
}

void ColourMenus::showMenu(QWidget *control, const QPoint &at) {
    const auto found = shown_.find(control);
    if (found == shown_.end()) {
        return;
    }
    const Kind kind = found->kind;
    QMenu menu(control);
    if (const std::optional<colour::Rgb> rgb = shownColour(control)) {
        for (const std::string &form : {colour::colourHexText(*rgb), colour::styleHexText(*rgb),
                                        colour::styleRgbText(*rgb), colour::styleHslText(*rgb)}) {
            const QString text = QString::fromStdString(form);
            menu.addAction("Copy " + text, this, [text] { copyToClipboard(text); });
        }
        menu.addSeparator();
        if (kind == Kind::Swatch) {
            menu.addAction("Paste colour", this, &ColourMenus::pasteColour);
            menu.addAction("Pick colour from screen", this, [this] { pick_(); });
        } else {
            menu.addAction("Use this colour", this, [this, rgb] {
                paste_->cancel();
                use_(*rgb);
            });
        }
    }
    if (kind != Kind::Swatch) {
        addChartItems(menu);
    }
    menu.exec(control->mapToGlobal(at));
}

void ColourMenus::addChartItems(QMenu &menu) {
    if (!menu.isEmpty()) {
        menu.addSeparator();
    }
    const bool filled = chart_->made().has_value();
    for (const auto &[name, form] : {std::pair{"CSS", colour::ChartTextForm::Css},
                                     {"SCSS", colour::ChartTextForm::Scss},
                                     {"text", colour::ChartTextForm::Text}}) {
        menu.addAction(QString("Copy chart as ") + name, this,
                       [this, form = form] { copyChart(form); })
            ->setEnabled(filled);
    }
    menu.addAction("Copy chart as image", this, &ColourMenus::copyChartImage);
}

std::unique_ptr<QDrag> ColourMenus::makeDrag(QWidget *control) const {
    const auto found = shown_.find(control);
    // Only a box that shows its own colour drags it: not the read-out, a caption or the chart.
    if (found == shown_.end() || found->source != control) {
        return nullptr;
    }
    const colour::Rgb rgb = colour::rgbOf(found->source->backColor());
    auto drag = std::make_unique<QDrag>(control);
    drag->setMimeData(colourMimeData(rgb).release());
    drag->setPixmap(
        dragPicture(rgb, control->palette().color(QPalette::Dark), control->devicePixelRatioF()));
    // Below and to the right of the pointer, so that the place it points at stays in sight.
    drag->setHotSpot(QPoint(-8, -8));
    return drag;
}

bool ColourMenus::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_) {
        if (event->type() == QEvent::Hide) {
            paste_->cancel();
        }
        return QObject::eventFilter(watched, event);
    }
    auto *control = static_cast<QWidget *>(watched);
    const auto found = shown_.find(control);
    if (found == shown_.end()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // As makeDrag says, only a box that shows its own colour drags it.
        return found->source == control &&
               dragWatched(control, static_cast<const QMouseEvent &>(*event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (found->kind != Kind::Swatch) {
            break;
        }
        dragArrived(static_cast<QDropEvent &>(*event), event->type() == QEvent::Drop);
        return true;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool ColourMenus::dragWatched(QWidget *control, const QMouseEvent &mouse) {
    // The press and release go on to the control as before, so that a click stays a click: it
    // takes the focus, and a right click opens the menu. Only a move of the held left button
    // past the drag distance starts a drag, which takes the rest of the gesture. A second press
    // soon after a click comes as a double click: it may start a drag too.
    if (mouse.type() == QEvent::MouseButtonPress || mouse.type() == QEvent::MouseButtonDblClick) {
        pressed_ = mouse.button() == Qt::LeftButton ? control : nullptr;
        pressedAt_ = mouse.position().toPoint();
        return false;
    }
    if (mouse.type() == QEvent::MouseButtonRelease) {
        pressed_ = nullptr;
        return false;
    }
    const QPoint moved = mouse.position().toPoint() - pressedAt_;
    if (pressed_ != control || !(mouse.buttons() & Qt::LeftButton) ||
        moved.manhattanLength() <= QApplication::startDragDistance()) {
        return false;
    }
    pressed_ = nullptr;
    // A colour is copied, never moved: nothing leaves the box it was dragged from. Qt deletes
    // the drag when it has ended.
    makeDrag(control).release()->exec(Qt::CopyAction);
    return true;
}

void ColourMenus::dragArrived(QDropEvent &event, bool dropped) {
    const std::optional<colour::Rgb> rgb = droppedColour(*event.mimeData());
    // A drag that could only move would take the text from where it came.
    if (!rgb || !(event.possibleActions() & Qt::CopyAction)) {
        event.ignore();
        return;
    }
    event.setDropAction(Qt::CopyAction);
    event.accept();
    if (dropped) {
        paste_->cancel();
        use_(*rgb);
    }
}

void ColourMenus::copyFocusedColour() {
    // A focused swatch or cell tells its own colour; any other control (the chart's panel too)
    // none, and then the colour being mixed is copied.
    const QWidget *focused = window_->focusWidget();
    std::optional<colour::Rgb> rgb =
        qobject_cast<const PictureBox *>(focused) ? shownColour(focused) : std::nullopt;
    if (!rgb && swatch_) {
        rgb = colour::rgbOf(swatch_->backColor());
    }
    if (rgb) {
        copyToClipboard(QString::fromStdString(colour::colourHexText(*rgb)));
    }
}

void ColourMenus::pasteColour() {
    paste_->read(ClipboardSource::Clipboard, [this](const QString &text) { useText(text); });
}

bool ColourMenus::useText(const QString &text) {
    const std::string utf8 = text.toStdString();
    if (const std::optional<colour::Rgb> rgb = colour::parseColour(utf8)) {
        use_(*rgb);
        return true;
    }
    beep();
    if (swatch_) {
        showNote(const_cast<PictureBox *>(swatch_),
                 QString::fromStdString(colour::notAColourMessage(utf8)));
    }
    return false;
}

void ColourMenus::copyChart(colour::ChartTextForm form) {
    // A chart never filled (a stored channel choice that names none) has nothing to say.
    const std::optional<ChartBox::Made> made = chart_->made();
    if (!made) {
        beep();
        return;
    }
    copyToClipboard(QString::fromStdString(
        colour::chartText(chart_->cellsShown(), made->start, made->channel, made->step, form)));
}

void ColourMenus::copyChartImage() {
    // As painted, in the screen's own pixels: at twice the scale, twice the size.
    copyImageToClipboard(chart_->grab().toImage());
}

} // namespace ui
