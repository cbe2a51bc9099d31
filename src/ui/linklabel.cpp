#include "ui/linklabel.h"

#include "ui/accessibility.h"
#include "ui/pixelframe.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent) {
    installAccessibility();
    setCursor(Qt::PointingHandCursor);
    // Reached with Tab, not taken by a click: a click opens the link and leaves the focus.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::activate() {
    emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            activate();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        // Around the text, with a pixel of room, wherever the label aligns it.
        const QRect text = fontMetrics()
                               .boundingRect(contentsRect(), int(alignment()), this->text())
                               .adjusted(-2, -1, 2, 1)
                               .intersected(rect());
        QPainter painter(this);
        drawFrameLine(painter, *this, text, 0, palette().color(QPalette::WindowText));
    }
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace ui
