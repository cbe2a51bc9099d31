#include "ui/main/colourmenus.h"

#include "colour/parse.h"
#include "ui/controls/picturebox.h"
#include "ui/platform/beep.h"
#include "ui/platform/clipboard.h"

#include <QMenu>
#include <QShortcut>
#include <QWidget>

#include <string>
#include <utility>

namespace ui {

ColourMenus::ColourMenus(QWidget *window, std::function<void(colour::Rgb)> use)
    : QObject(window), window_(window), use_(std::move(use)) {
    // Ctrl+C and Ctrl+V everywhere in the window; the step box keeps its own keys.
    auto *copy = new QShortcut(QKeySequence::Copy, window);
    connect(copy, &QShortcut::activated, this, &ColourMenus::copyFocusedColour);
    auto *paste = new QShortcut(QKeySequence::Paste, window);
    connect(paste, &QShortcut::activated, this, &ColourMenus::pasteColour);
}

void ColourMenus::addSwatch(QWidget *control, const PictureBox *source) {
    add(control, source, true);
}

void ColourMenus::addCell(QWidget *control, const PictureBox *source) {
    add(control, source, false);
}

void ColourMenus::add(QWidget *control, const PictureBox *source, bool pastes) {
    shown_.insert(control, {source, pastes});
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this,
            [this, control](const QPoint &at) { showMenu(control, at); });
}

std::optional<colour::Rgb> ColourMenus::shownColour(const QWidget *control) const {
    const auto found = shown_.find(control);
    if (found == shown_.end()) {
        return std::nullopt;
    }
    return colour::rgbOf(found->source->backColor());
}

void ColourMenus::showMenu(QWidget *control, const QPoint &at) {
    const std::optional<colour::Rgb> rgb = shownColour(control);
    if (!rgb) {
        return;
    }
    QMenu menu(control);
    for (const std::string &form :
         {colour::colourHexText(*rgb), colour::styleHexText(*rgb), colour::styleRgbText(*rgb)}) {
        const QString text = QString::fromStdString(form);
        menu.addAction("Copy " + text, this, [text] { copyToClipboard(text); });
    }
    menu.addSeparator();
    if (shown_.value(control).pastes) {
        menu.addAction("Paste colour", this, &ColourMenus::pasteColour);
    } else {
        menu.addAction("Use this colour", this, [this, rgb] { use_(*rgb); });
    }
    menu.exec(control->mapToGlobal(at));
}

void ColourMenus::copyFocusedColour() {
    QWidget *focused = window_->focusWidget();
    if (focused && qobject_cast<PictureBox *>(focused)) {
        if (const std::optional<colour::Rgb> rgb = shownColour(focused)) {
            copyToClipboard(QString::fromStdString(colour::colourHexText(*rgb)));
        }
    }
}

void ColourMenus::pasteColour() {
    if (const std::optional<colour::Rgb> rgb = colour::parseColour(clipboardText().toStdString())) {
        use_(*rgb);
    } else {
        beep();
    }
}

} // namespace ui
