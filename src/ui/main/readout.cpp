#include "ui/main/readout.h"

#include "ui/platform/colourdrag.h"

#include <QDropEvent>
#include <QMouseEvent>

namespace ui {

ReadOut::ReadOut(QWidget *parent) : QLabel(parent) {
    setAcceptDrops(true);
}

void ReadOut::mouseDoubleClickEvent(QMouseEvent *event) {
    event->accept();
    emit doubleClicked();
}

void ReadOut::dragEnterEvent(QDragEnterEvent *event) {
    takeColourDrop(*event);
}

void ReadOut::dragMoveEvent(QDragMoveEvent *event) {
    takeColourDrop(*event);
}

void ReadOut::dropEvent(QDropEvent *event) {
    if (const std::optional<colour::Rgb> rgb = takeColourDrop(*event)) {
        emit colourDropped(*rgb);
    }
}

} // namespace ui
