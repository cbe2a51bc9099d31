#include "ui/main/stepbox.h"

#include "state/stepkey.h"
#include "ui/controls/stepboxfilter.h"
#include "ui/platform/beep.h"

#include <QScopedValueRollback>

#include <limits>
#include <utility>

namespace ui {

StepBox::StepBox(QWidget *parent) : QLineEdit(parent) {
    // No maximum length: a longer text given to the box (a paste, a stored entry) is kept whole.
    setMaxLength(std::numeric_limits<int>::max());
    // Every typed character must reach the step entry as a key press.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    installEventFilter(new StepBoxFilter([this](int code) { return keyTyped(code); }, this));
    connect(this, &QLineEdit::textChanged, this, &StepBox::textChangedByUser);
}

void StepBox::setStepText(const QString &text) {
    const QScopedValueRollback<bool> setting(settingText_, true);
    setText(text);
    textSeen_ = text;
}

bool StepBox::keyTyped(int code) {
    setStepText("");
    const state::StepKey key = state::stepKey(code);
    if (!key.accepted) {
        beep();
        setStepText(state::resetStepText);
    }
    typedKey_ = key.accepted ? code : 0;
    emit stepEntered(key.step());
    return !key.accepted;
}

void StepBox::textChangedByUser(const QString &text) {
    if (settingText_) {
        return;
    }
    const QString before = std::exchange(textSeen_, text);
    const std::u16string inserted =
        state::insertedText(before.toStdU16String(), text.toStdU16String());
    const int typed = std::exchange(typedKey_, 0);
    // The typed digit that the step entry let go on into the emptied box; and a deletion, which
    // leaves the step as it was.
    if (inserted.empty() || (inserted.size() == 1 && inserted[0] == typed)) {
        return;
    }
    const state::StepTextEntry entry =
        state::stepEntryForText(QString::fromStdU16String(inserted).toStdU32String());
    if (entry.anyRefused) {
        beep();
    }
    setStepText(QString(QChar(entry.key.keyCharacter)));
    emit stepEntered(entry.key.step());
}

} // namespace ui
