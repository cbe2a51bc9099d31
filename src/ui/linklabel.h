#pragma once
// A label that is a link: blue, underlined, a pointing hand over it, and clicked() when the left
// button is released inside it (or Space/Enter while it has the focus).

#include <QLabel>

namespace ui {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace ui
