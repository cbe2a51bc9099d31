#pragma once
// A label that is a link: a pointing hand over it, and clicked() when the left button is
// released inside it. Its window gives it the link's blue and underline.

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
