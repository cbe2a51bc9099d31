#include "ui/controls/textboxmenu.h"

#include "ui/platform/clipboard.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QStyleHints>

#include <utility>

namespace ui {

void execTextBoxMenu(QLineEdit &box, const QPoint &globalAt, const std::function<void()> &paste,
                     bool showCopyPasteKeys) {
    QMenu menu(&box);
    const bool keys = QGuiApplication::styleHints()->showShortcutsInContextMenus();
    const auto key = [keys](QKeySequence::StandardKey standard, bool shown = true) {
        return keys && shown ? '\t' + QKeySequence(standard).toString(QKeySequence::NativeText)
                             : QString();
    };
    const bool editable = !box.isReadOnly();
    const bool selected = box.hasSelectedText();
    menu.addAction(QLineEdit::tr("&Undo") + key(QKeySequence::Undo), &box, &QLineEdit::undo)
        ->setEnabled(editable && box.isUndoAvailable());
    menu.addAction(QLineEdit::tr("&Redo") + key(QKeySequence::Redo), &box, &QLineEdit::redo)
        ->setEnabled(editable && box.isRedoAvailable());
    menu.addSeparator();
    menu.addAction(QLineEdit::tr("Cu&t") + key(QKeySequence::Cut), &box, &QLineEdit::cut)
        ->setEnabled(editable && selected);
    menu.addAction(QLineEdit::tr("&Copy") + key(QKeySequence::Copy, showCopyPasteKeys), &box,
                   &QLineEdit::copy)
        ->setEnabled(selected);
    QAction *pasteAction =
        menu.addAction(QLineEdit::tr("&Paste") + key(QKeySequence::Paste, showCopyPasteKeys), &box,
                       [&paste] { paste(); });
    pasteAction->setEnabled(false);
    ClipboardReader holdsText(&menu);
    if (editable) {
        // Whether it holds a text, not the text: a long one is not read past its first byte.
        ClipboardRequest request;
        request.bound = 1;
        request.tooLong = [pasteAction](std::size_t) { pasteAction->setEnabled(true); };
        holdsText.read(
            ClipboardSource::Clipboard,
            [pasteAction](const QString &text) { pasteAction->setEnabled(!text.isEmpty()); },
            std::move(request));
    }
    menu.addAction(QLineEdit::tr("Delete"), &box, &QLineEdit::del)
        ->setEnabled(editable && selected);
    menu.addSeparator();
    menu.addAction(QLineEdit::tr("Select All") + key(QKeySequence::SelectAll), &box,
                   &QLineEdit::selectAll)
        ->setEnabled(!box.text().isEmpty() && box.selectedText() != box.text());
    menu.exec(globalAt);
}

} // namespace ui
