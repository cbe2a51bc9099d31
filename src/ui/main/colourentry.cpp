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
        closing_ = true;
        hide();
        closing_ = false;
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void ColourEntry::hideEvent(QHideEvent *event) {
    // The window hides it after Enter: the focus leaving then is no leaving by the user.
    closing_ = true;
    QLineEdit::hideEvent(event);
}

void ColourEntry::showEvent(QShowEvent *event) {
    closing_ = false;
    QLineEdit::showEvent(event);
}

void ColourEntry::focusOutEvent(QFocusEvent *event) {
    QLineEdit::focusOutEvent(event);
    // A menu or tooltip of its own, or another program's window, leaves it open; Tab or a click
    // elsewhere takes what was typed.
    if (closing_ || !isVisible() || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason) {
        return;
    }
    const QString typed = text();
    closing_ = true;
    hide();
    emit left(typed);
}

} // namespace ui
