#pragma once
// A control that keeps its painted look. Painting a control through the desktop's style (its
// text laid out and shaped, its shapes drawn) costs many times more than copying a picture of
// it; when the window repaints a control whose look has not changed, the kept picture is copied.
//
// The look is painted anew whenever what it shows may have changed:
// - the control's state as the style sees it (value, checked, pressed, focus, hover, text, size,
//   palette...) or the screen's scale differs from the state it was painted in;
// - any event other than a paint has reached the control since (hover over a part of a scroll
//   bar, a held arrow's timer, a palette, font or style change, a step of a style's animation);
// - the style is not one of Qt's own, which paint from the control's state alone and step their
//   animations through events: under any other style the control paints itself every time.
// The picture holds only what the control paints, and is laid over what lies beneath it (the
// window, a control that it overlaps) as the control's own painting would be.

#include <QAbstractSlider>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>

#include <type_traits>

namespace ui {

// Whether looks painted by `style` may be kept: under Qt's own styles, unless kept looks are
// turned off.
bool looksMayBeKept(const QStyle *style);
// Turns kept looks off or on again, for every control: off, each one paints itself afresh.
void setLooksKept(bool kept);

// The state a look was painted in, as one comparable value.
QByteArray lookKey(const QStyleOptionButton &option, qreal scale);
QByteArray lookKey(const QStyleOptionSlider &option, qreal scale);
QByteArray lookKey(const QStyleOptionFrame &option, qreal scale);
QByteArray lookKey(const QStyleOptionFrame &option, const QLabel &label, qreal scale);

template <typename Control> class KeptLook : public Control {
public:
    using Control::Control;

protected:
    bool event(QEvent *event) override {
        if (event->type() != QEvent::Paint) {
            look_ = QPixmap();
        }
        return Control::event(event);
    }

    void paintEvent(QPaintEvent *event) override {
        if (paintingLook_ || !looksMayBeKept(this->style())) {
            Control::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const QByteArray key = currentKey();
        if (look_.isNull() || key != lookKey_) {
            paintLook();
            lookKey_ = key;
        }
        painter.drawPixmap(0, 0, look_);
    }

private:
    QByteArray currentKey() const {
        const qreal scale = this->devicePixelRatioF();
        if constexpr (std::is_base_of_v<QScrollBar, Control>) {
            QStyleOptionSlider option;
            this->initStyleOption(&option);
            return lookKey(option, scale);
        } else if constexpr (std::is_base_of_v<QPushButton, Control> ||
                             std::is_base_of_v<QRadioButton, Control>) {
            QStyleOptionButton option;
            this->initStyleOption(&option);
            return lookKey(option, scale);
        } else if constexpr (std::is_base_of_v<QLabel, Control>) {
            QStyleOptionFrame option;
            this->initStyleOption(&option);
            return lookKey(option, *this, scale);
        } else {
            static_assert(std::is_base_of_v<QFrame, Control>, "a control whose look can be keyed");
            QStyleOptionFrame option;
            this->initStyleOption(&option);
            return lookKey(option, scale);
        }
    }

    // The control's own paint, into the kept picture. Qt paints a control only outside its
    // paint event, and this one is inside it: the control is marked as out of it meanwhile.
    void paintLook() {
        const qreal scale = this->devicePixelRatioF();
        QPixmap look(this->size() * scale);
        look.setDevicePixelRatio(scale);
        look.fill(Qt::transparent);
        paintingLook_ = true;
        this->setAttribute(Qt::WA_WState_InPaintEvent, false);
        this->render(&look, QPoint(), QRegion(), QWidget::RenderFlags());
        this->setAttribute(Qt::WA_WState_InPaintEvent, true);
        paintingLook_ = false;
        look_ = look;
    }

    QPixmap look_;
    QByteArray lookKey_;
    bool paintingLook_ = false;
};

} // namespace ui
