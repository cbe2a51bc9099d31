#include "ui/main/colourentry.h"

#include "ui/controls/textboxmenu.h"
#include "ui/platform/clipboard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

ColourEntry::ColourEntry(QWidget *parent) : QLineEdit(parent), paste_(new ClipboardReader(this)) {
    connect(this, &QLineEdit::textEdited, paste_, &ClipboardReader::cancel);
    setObjectName("ColourEntry");
    setAccessibleName("Colour");
    setAlignment(Qt::AlignCenter);
    hide();
}

void ColourEntry::open(const QWidget &place, const QString &text) {
    setGeometry(place.geometry());
    setFont(place.font());
    setText(text);
    selectAll();
    show();
    raise();
    setFocus(Qt::ShortcutFocusReason);
}

void ColourEntry::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        pasteFrom(ClipboardSource::Clipboard);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit entered(text());
        return;
    case Qt::Key_Escape:
        event->accept();
        hide();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void ColourEntry::mouseReleaseEvent(QMouseEvent *event) {
    // The press has put the cursor where the middle button went down.
    if (event->button() == Qt::MiddleButton && selectionSupported()) {
        event->accept();
        deselect();
        pasteFrom(ClipboardSource::Selection);
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void ColourEntry::contextMenuEvent(QContextMenuEvent *event) {
    execTextBoxMenu(
        *this, event->globalPos(), [this] { pasteFrom(ClipboardSource::Clipboard); }, true);
}

void ColourEntry::pasteFrom(ClipboardSource source) {
    // A clipboard that holds no text (or did not answer) leaves the text as it is.
    paste_->read(source, [this](const QString &text) {
        if (!text.isEmpty()) {
            insert(text);
        }
    });
}

void ColourEntry::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // A click elsewhere closes it unchanged; a menu or tooltip of its own leaves it open.
    if (event->reason() != Qt::PopupFocusReason) {
        hide();
    }
}

void ColourEntry::hideEvent(QHideEvent *event) {
    // A paste that comes once the editor has closed has nowhere to go.
    paste_->cancel();
    QLineEdit::hideEvent(event);
}

} // namespace ui
