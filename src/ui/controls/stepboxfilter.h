#pragma once
// Hands every character typed into a text box to a key handler before the box sees it; the
// handler may cancel the character. A key that types a character reaches the box even where the
// window has a shortcut for it. Keys that type nothing go on to the box unseen (Tab still
// moves the focus, Delete still deletes), except Alt and Meta combinations, whose text the box
// would otherwise insert.

#include <QObject>

#include <functional>

namespace ui {

class StepBoxFilter : public QObject {
    Q_OBJECT
public:
    // The handler gets the character code and returns true to cancel the character.
    using KeyHandler = std::function<bool(int code)>;

    StepBoxFilter(KeyHandler handler, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyHandler handler_;
};

} // namespace ui
