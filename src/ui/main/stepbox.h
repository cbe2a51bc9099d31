#pragma once
// The range box Text1: a one-line text box that takes the step. Every character typed into it
// goes through the step rule before the box sees it: the box is emptied, a digit from 1 to 8
// goes on into it, anything else is refused with a beep and resets the box to "8". A text that
// reaches the box in any other way (pasted, dropped, the X11 selection put in by a middle click,
// sent by a screen reader) goes through the same rule, as its characters typed one after
// another. Editing that only removes text (the Delete key, cutting) leaves the step as it was.

#include <QLineEdit>

#include <cstdint>

namespace ui {

class StepBox : public QLineEdit {
    Q_OBJECT
public:
    explicit StepBox(QWidget *parent = nullptr);

    // The program's own setting of the text, as start-up gives it: the step rule does not run.
    void setStepText(const QString &text);

signals:
    // The step rule ran and the box holds (or, for a typed digit, is about to hold) the
    // character that `step` was read from.
    void stepEntered(std::int16_t step);

private:
    // The step entry for one typed character; returns true when the character is cancelled.
    bool keyTyped(int code);
    // Every change of the text that the program did not make itself: a typed digit going in,
    // a deletion, or text that reached the box some other way.
    void textChangedByUser(const QString &text);

    // The text as last seen, the typed digit let through into it, and whether the program
    // itself is setting the text.
    QString textSeen_;
    int typedKey_ = 0;
    bool settingText_ = false;
};

} // namespace ui
