#include "ui/picturebox.h"

#include "ui/accessibility.h"
#include "ui/pixelframe.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    installAccessibility();
    // Picture boxes are tab stops.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(colour::ColourNumber number) {
    if (number == backColor_) {
        // A redraw sets every cell; one that keeps its colour is not painted again.
        return;
    }
    backColor_ = number;
    repaintBox();
    // A name that says the colour changes with it; a screen reader that listens is told so.
    if (QAccessible::isActive() && heardName_.contains("%1")) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::setHeardName(const QString &name) {
    heardName_ = name;
}

void PictureBox::setPicture(const QPixmap &picture) {
    picture_ = picture;
    repaintBox();
}

void PictureBox::setBordered(bool bordered) {
    bordered_ = bordered;
    repaintBox();
}

void PictureBox::repaintBox() {
    // A box whose container paints it (its updates are off) is repainted in the container.
    if (!updatesEnabled() && parentWidget()) {
        parentWidget()->update(geometry());
    } else {
        update();
    }
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paint(painter);
}

void PictureBox::paint(QPainter &painter) const {
    const QColor fill(colour::redOf(backColor_), colour::greenOf(backColor_),
                      colour::blueOf(backColor_));
    if (bordered_ && picture_.isNull()) {
        fillFramed(painter, *this, rect(), fill, palette().color(QPalette::Dark));
    } else {
        painter.fillRect(rect(), fill);
        if (!picture_.isNull()) {
            // Drawn pixel for pixel at any scale (never smoothed into a blur), clipped by the box.
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.drawPixmap(0, 0, picture_);
        }
        if (bordered_) {
            drawFrameLine(painter, *this, rect(), 0, palette().color(QPalette::Dark));
        }
    }
    if (hasFocus()) {
        drawFocusMark(painter, *this, rect(), 1);
    }
}

void PictureBox::keyPressEvent(QKeyEvent *event) {
    const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (menuKey || shiftF10) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, rect().center(),
                               mapToGlobal(rect().center()));
        QCoreApplication::sendEvent(this, &menu);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ui
