#include "ui/main/colourentry.h"

#include "ui/controls/textboxpaste.h"

#include <QKeyEvent>

namespace ui {

ColourEntry::ColourEntry(QWidget *parent) : QLineEdit(parent) {
    // A pasted text goes in at the cursor, over the selection, as Qt's paste puts it.
    new TextBoxPaste(*this, TextBoxPaste::Keys::Shown);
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

void ColourEntry::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // A click elsewhere closes it unchanged; a menu or tooltip of its own leaves it open.
    if (event->reason() != Qt::PopupFocusReason) {
        hide();
    }
}

} // namespace ui
