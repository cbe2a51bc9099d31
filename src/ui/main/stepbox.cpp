#include "ui/main/stepbox.h"

#include "state/stepkey.h"
#include "ui/controls/stepboxfilter.h"
#include "ui/controls/textboxpaste.h"
#include "ui/platform/beep.h"
#include "ui/platform/clipboard.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDropEvent>
#include <QFontMetrics>
#include <QMimeData>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace ui {

namespace {

// Heard as the editable text it is. A screen reader's text goes in as a paste does, the text it
// names taken whole (where the reader puts it does not matter: the rule leaves one character);
// its deletion, as the Delete key's, leaves the step as it was.
class AccessibleStepBox : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit AccessibleStepBox(StepBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    StepBox *box() const { return static_cast<StepBox *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface *>(this);
        }
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !box()->isReadOnly();
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? box()->text() : QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
        } else if (text.isEmpty()) {
            box()->setStepText({});
        } else {
            box()->enterText(text);
        }
    }

    // The text.
    void selection(int index, int *start, int *end) const override {
        *start = *end = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) {
            box()->deselect();
        }
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) {
            const auto [from, to] = clamped(start, end);
            box()->setSelection(from, to - from);
        }
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const auto [from, to] = clamped(start, end);
        return box()->text().mid(from, to - from);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString text = box()->text();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        // The text stands at the left of the box's contents, as a line edit draws it.
        const QFontMetrics metrics = box()->fontMetrics();
        const QRect contents = box()->contentsRect().marginsRemoved(box()->textMargins());
        const int left = contents.left() + 2 + metrics.horizontalAdvance(text.left(offset));
        const QRect rect(left, contents.top() + (contents.height() - metrics.height()) / 2,
                         metrics.horizontalAdvance(text.at(offset)), metrics.height());
        return QRect(box()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override {
        box()->setCursorPosition(end);
        box()->setCursorPosition(start);
    }
    QString attributes(int offset, int *start, int *end) const override {
        *start = *end = offset;
        return {};
    }

    // Editing it.
    void deleteText(int start, int end) override {
        const auto [from, to] = clamped(start, end);
        box()->setStepText(box()->text().remove(from, to - from));
    }
    void insertText(int, const QString &text) override { box()->enterText(text); }
    void replaceText(int start, int end, const QString &text) override {
        if (text.isEmpty()) {
            deleteText(start, end);
        } else {
            box()->enterText(text);
        }
    }

private:
    // A range of the text, whatever offsets a screen reader sends.
    std::pair<int, int> clamped(int start, int end) const {
        const int size = int(box()->text().size());
        start = std::clamp(start, 0, size);
        end = std::clamp(end, start, size);
        return {start, end};
    }
};

QAccessibleInterface *accessibleStepBox(const QString &, QObject *object) {
    auto *box = qobject_cast<StepBox *>(object);
    return box ? new AccessibleStepBox(box) : nullptr;
}

} // namespace

StepBox::StepBox(QWidget *parent)
    : QLineEdit(parent),
      // The window's Ctrl+C and Ctrl+V are typed characters here, so the menu shows no keys for
      // them. The step filter below is installed after the paste, so that it sees a key first:
      // Ctrl+V is a refused character before it could be a paste; Shift+Insert types none.
      // A pasted text goes through the rule as it arrives, a piece at a time, so that a long one
      // is never held whole; it is entered once it has all come.
      paste_(new TextBoxPaste(*this,
                              {.begin = [this] { pasted_ = {}; },
                               .part =
                                   [this](const QString &part) {
                                       for (const char32_t c : part.toStdU32String()) {
                                           pasted_.add(c);
                                       }
                                   },
                               .end = [this] { enterCharacters(std::exchange(pasted_, {})); }},
                              TextBoxPaste::Keys::Hidden)) {
    static const bool heard = [] {
        QAccessible::installFactory(accessibleStepBox);
        return true;
    }();
    Q_UNUSED(heard);
    // No maximum length: a longer text given to the box (a paste, a stored entry) is kept whole.
    setMaxLength(std::numeric_limits<int>::max());
    // Every typed character must reach the step entry as a key press.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    installEventFilter(new StepBoxFilter([this](int code) { return keyTyped(code); }, this));
}

void StepBox::setStepText(const QString &text) {
    setText(text);
}

bool StepBox::keyTyped(int code) {
    paste_->cancel();
    setStepText("");
    const state::StepKey key = state::stepKey(code);
    if (!key.accepted) {
        beep();
        setStepText(state::resetStepText);
    }
    emit stepEntered(key.step());
    return !key.accepted;
}

void StepBox::enterText(const QString &text) {
    enterCharacters(state::stepEntryForText(text.toStdU32String()));
}

void StepBox::enterCharacters(const state::StepTextEntry &entry) {
    paste_->cancel();
    if (entry.characters == 0) {
        return;
    }
    beep(entry.refused);
    setStepText(QString(QChar(entry.key.keyCharacter)));
    emit stepEntered(entry.key.step());
}

void StepBox::pasteFrom(bool selection) {
    paste_->paste(selection ? ClipboardSource::Selection : ClipboardSource::Clipboard);
}

void StepBox::dropEvent(QDropEvent *event) {
    if (isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    enterText(event->mimeData()->text());
    // The drop point's cursor, which the drag showed, goes as when a drag leaves.
    QDragLeaveEvent leave;
    QLineEdit::dragLeaveEvent(&leave);
}

} // namespace ui
