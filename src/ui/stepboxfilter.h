#pragma once
// Hands every character typed into a text box to a key handler before the box sees it; the
// handler may cancel the character. Tab still moves the focus, and keys that type nothing
// (Delete, arrows) go on to the box unseen.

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
