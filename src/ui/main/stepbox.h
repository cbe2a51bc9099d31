#pragma once
// The range box Text1: a one-line text box that takes the step. Every character typed into it
// goes through the step rule before the box sees it: the box is emptied, a digit from 1 to 8
// goes on into it, anything else is refused with a beep and resets the box to "8". A text that
// reaches the box in any other way (pasted, dropped, the X11 selection put in by a middle click,
// sent by a screen reader) goes through the same rule, as its characters typed one after
// another: the box takes each such text where it comes in, never by telling its old text from
// its new. Editing that only removes text (the Delete key, cutting) leaves the step as it was.

#include "state/stepkey.h"

#include <QLineEdit>

#include <cstdint>

namespace ui {

class TextBoxPaste;

class StepBox : public QLineEdit {
    Q_OBJECT
public:
    explicit StepBox(QWidget *parent = nullptr);

    // The program's own setting of the text, as start-up gives it: the step rule does not run.
    void setStepText(const QString &text);

    // A text that came into the box other than by typing: through the step rule, an empty text
    // changing nothing. A paste still on its way is abandoned: this text came after it.
    void enterText(const QString &text);

    // A paste from the clipboard (Shift+Insert, the box's menu) or, for a middle click, the
    // selection: the text is read and then entered; a second paste, a typed key or any other
    // entry meanwhile, or the window closing, abandons it.
    void pasteFrom(bool selection);

signals:
    // The step rule ran and the box holds (or, for a typed digit, is about to hold) the
    // character that `step` was read from.
    void stepEntered(std::int16_t step);

protected:
    void dropEvent(QDropEvent *event) override;

private:
    // The step entry for one typed character; returns true when the character is cancelled.
    bool keyTyped(int code);
    // The step entry for the characters of a text that came in, at once.
    void enterCharacters(const state::StepTextEntry &entry);

    TextBoxPaste *paste_;
    // The characters of a paste that is coming in, as they come.
    state::StepTextEntry pasted_;
};

} // namespace ui
