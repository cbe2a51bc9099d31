#include "ui/picturebox.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>

namespace ui {

namespace {

// What a screen reader hears of a picture box: its name, and as its description the hex text
// of the colour it shows now, read at the moment it is asked.
class AccessiblePictureBox : public QAccessibleWidget {
public:
    explicit AccessiblePictureBox(PictureBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            const colour::ColourNumber n = static_cast<PictureBox *>(widget())->backColor();
            return QString::fromStdString(
                colour::colourHexText(colour::redOf(n), colour::greenOf(n), colour::blueOf(n)));
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessiblePictureBox(const QString &, QObject *object) {
    if (auto *box = qobject_cast<PictureBox *>(object)) {
        return new AccessiblePictureBox(box);
    }
    return nullptr;
}

} // namespace

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessiblePictureBox);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Picture boxes are tab stops.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBackColor(colour::ColourNumber number) {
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
    const QColor back(colour::redOf(backColor_), colour::greenOf(backColor_),
                      colour::blueOf(backColor_));
    painter.fillRect(rect(), back);
    if (!picture_.isNull()) {
        painter.drawPixmap(0, 0, picture_); // clipped by the box
    }
    if (bordered_) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        // A dotted mark inside the box, dark on light colours and light on dark ones, so that
        // the focus shows on whatever colour the box holds.
        painter.setPen(QPen(back.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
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
