#include "ui/controls/textboxpaste.h"

#include "ui/controls/textboxmenu.h"
#include "ui/platform/clipboard.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <utility>

namespace ui {

TextBoxPaste::TextBoxPaste(QLineEdit &box, Keys menuKeys)
    : TextBoxPaste(box, std::nullopt, menuKeys) {}

TextBoxPaste::TextBoxPaste(QLineEdit &box, InParts inParts, Keys menuKeys)
    : TextBoxPaste(box, std::optional<InParts>(std::move(inParts)), menuKeys) {}

TextBoxPaste::TextBoxPaste(QLineEdit &box, std::optional<InParts> inParts, Keys menuKeys)
    : QObject(&box), box_(box), inParts_(std::move(inParts)), menuKeys_(menuKeys),
      reader_(new ClipboardReader(this)) {
    // Qt's own paste reads the clipboard and waits for its owner: the box's paste events come
    // here first.
    box.installEventFilter(this);
    connect(&box, &QLineEdit::textEdited, reader_, &ClipboardReader::cancel);
}

void TextBoxPaste::paste(ClipboardSource source) {
    if (box_.isReadOnly()) {
        return;
    }
    if (inParts_) {
        inParts_->begin();
        ClipboardRequest request;
        request.part = [this](const QString &part) { inParts_->part(part); };
        reader_->read(
            source, [this](const QString &) { inParts_->end(); }, std::move(request));
        return;
    }
    reader_->read(source, [this](const QString &text) {
        // A clipboard that holds no text (or did not answer) leaves the box as it is.
        if (!text.isEmpty()) {
            box_.insert(text);
        }
    });
}

void TextBoxPaste::cancel() {
    reader_->cancel();
}

bool TextBoxPaste::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
            paste(ClipboardSource::Clipboard);
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        // The press of a middle click puts nothing in. Where the text goes in at the cursor, the
        // press places the cursor, as Qt's own middle click does.
        if (inParts_ && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
            selectionSupported()) {
            event->accept();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Its release pastes the selection, at the cursor and not over what is selected.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
            selectionSupported()) {
            if (!inParts_) {
                box_.deselect();
            }
            paste(ClipboardSource::Selection);
            event->accept();
            return true;
        }
        break;
    case QEvent::ContextMenu:
        execTextBoxMenu(
            box_, static_cast<QContextMenuEvent *>(event)->globalPos(),
            [this] { paste(ClipboardSource::Clipboard); }, menuKeys_ == Keys::Shown);
        event->accept();
        return true;
    case QEvent::Hide:
        // A paste that comes once the box has closed (or its window) has nowhere to go, and in a
        // closed window it would change what closing stored.
        cancel();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
