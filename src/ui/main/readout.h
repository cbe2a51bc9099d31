#pragma once
// The read-out Label40: the label under the swatch that shows the colour's six hex digits. It
// takes a colour dropped onto it as the swatch does, and a double-click on it asks to type one.
// It is heard as the label it is, by its text.

#include "colour/hex.h"

#include <QLabel>

namespace ui {

class ReadOut : public QLabel {
    Q_OBJECT
public:
    explicit ReadOut(QWidget *parent = nullptr);

signals:
    void colourDropped(colour::Rgb rgb);
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

} // namespace ui
