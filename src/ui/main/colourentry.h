#pragma once
// Typing a colour: a one-line editor that stands in the read-out's place while the user types,
// opened with F2 or a double-click on the read-out and holding the current six digits selected.
// Its own editing keys act on its text (Ctrl+V pastes into it, Ctrl+C copies its selection); a
// paste (Ctrl+V, Shift+Insert, its menu, a middle click) is read without waiting, and an edit
// meanwhile, a second paste or the editor closing abandons it.
// Enter hands the text on; so does leaving it, by Tab or a click elsewhere, as a spin box takes
// what was typed into it; only Escape closes it with nothing changed. The layout has no such
// control: it is shown only while editing, in the tab order where the read-out stands.

#include <QLineEdit>

namespace ui {

class ColourEntry : public QLineEdit {
    Q_OBJECT
public:
    explicit ColourEntry(QWidget *parent = nullptr);

    // Opens over `place` (the read-out), in its font, holding `text` selected.
    void open(const QWidget &place, const QString &text);

signals:
    // Enter with the text typed; the window applies it, or refuses it and leaves it open.
    void entered(const QString &text);
    // The editor left by Tab or a click elsewhere, with the text typed: it has closed, and the
    // window applies the text or refuses it.
    void left(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Closed by Escape or by the window after Enter: the focus that goes then hands nothing on.
    bool closing_ = false;
};

} // namespace ui
