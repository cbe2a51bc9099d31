#include "ui/picturebox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace ui {

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    // Picture boxes are tab stops.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(colour::ColourNumber number) {
    if (number == backColor_) {
        return;
    }
    backColor_ = number;
    update();
}

void PictureBox::setPicture(const QPixmap &picture) {
    picture_ = picture;
    update();
}

void PictureBox::setBordered(bool bordered) {
    bordered_ = bordered;
    update();
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(colour::redOf(backColor_), colour::greenOf(backColor_),
                                    colour::blueOf(backColor_)));
    if (!picture_.isNull()) {
        painter.drawPixmap(0, 0, picture_); // clipped by the box
    }
    if (bordered_) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        option.backgroundColor = QColor(colour::redOf(backColor_), colour::greenOf(backColor_),
                                        colour::blueOf(backColor_));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

} // namespace ui
