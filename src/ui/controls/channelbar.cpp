#include "ui/controls/channelbar.h"

#include "colour/hex.h"

#include "ui/controls/pixelframe.h"

#include <QKeyEvent>
#include <QPainter>

namespace ui {

ChannelBar::ChannelBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) {
    setRange(colour::channelMin, colour::channelMax);
    setSingleStep(1);
    setPageStep(16);
    // sliderMoved() for each drag step, valueChanged() once the value settles.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
}

void ChannelBar::keyPressEvent(QKeyEvent *event) {
    // Right and Down raise the value, Left and Up lower it, whatever Qt's default for a
    // horizontal bar.
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        event->accept();
        return;
    default:
        QScrollBar::keyPressEvent(event);
    }
}

void ChannelBar::paintEvent(QPaintEvent *event) {
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusMark(painter, *this, rect(), 0);
    }
}

} // namespace ui
