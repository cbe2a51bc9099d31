#pragma once
// A label that is a link: a pointing hand over it, and clicked() when the left button is
// released inside it, or Enter or Space is pressed while it has the focus. It is a tab stop
// with a focus mark around its text. Its window gives it the link's blue and underline.

#include <QLabel>

namespace ui {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

    // Opens the link as a click does (a screen reader's press comes here).
    void activate();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ui
