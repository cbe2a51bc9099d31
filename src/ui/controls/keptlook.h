#pragma once
// A control that keeps its painted look. Painting a control through the desktop's style (its
// text laid out and shaped, its shapes drawn) costs many times more than copying a picture of
// it; when the window repaints a control whose look has not changed, the kept picture is copied.
//
// The look is painted anew whenever what it shows may have changed:
// - the control's state as the style sees it (value, checked, focus, hover over the control,
//   text, size, palette, whether access keys are underlined...) or the screen's scale differs
//   from the state it was painted in;
// - any event other than a paint has reached the control since (the pointer moving from one part
//   of a scroll bar to another, a press, a held arrow's timer, a palette, font or style change, a
//   step of a style's animation);
// - the style is not one of Qt's own, which paint from the control's state alone and step their
//   animations through events: under any other style the control paints itself every time.
// The picture holds only what the control paints, and is laid over what lies beneath it (the
// window, a control that it overlaps) as the control's own painting would be. A new look is
// painted by the control itself, and its picture is kept only where laying the picture over what
// lay beneath gives the very pixels that the control painted there: where it would not (text
// that the desktop smooths by subpixels, which a picture with nothing beneath it smooths in
// grey; a scale at which the style paints differently off the screen), the control paints
// itself every time. Where those pixels cannot be read back (a paint into anything but the
// window's image, or of part of the control), the control paints itself and keeps nothing.

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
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
// Where a control is being painted when that is into an image whose pixels can be read back:
// the image, and the control's place in it in the image's pixels. `redirect` and `offset` are
// what the control's redirected() tells; no image where the control's place is not whole pixels.
struct PaintTarget {
    QImage *image = nullptr;
    QRect rect;
};
PaintTarget paintTarget(QPaintDevice *redirect, QPoint offset, const QWidget &control);

// Whether `picture` laid over `beneath` gives `painted`: no pixel off by more than the rounding
// of laying one over the other.
bool layingOverMatches(const QPixmap &picture, const QImage &beneath, const QImage &painted);

// The state a look was painted in, as one comparable value.
// `widget` is the control, which the style is asked what else it paints by.
QByteArray lookKey(const QStyleOptionButton &option, const QWidget &widget);
QByteArray lookKey(const QStyleOptionSlider &option, const QWidget &widget);
QByteArray lookKey(const QStyleOptionFrame &option, const QWidget &widget);
QByteArray lookKey(const QStyleOptionFrame &option, const QLabel &label);

template <typename Control> class KeptLook : public Control {
public:
    using Control::Control;

protected:
    bool event(QEvent *event) override {
        if (event->type() != QEvent::Paint) {
            look_ = QPixmap();
        }
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            keepable_ = true;
        }
        return Control::event(event);
    }

    void paintEvent(QPaintEvent *event) override {
        if (paintingLook_ || !keepable_ || !looksMayBeKept(this->style())) {
            Control::paintEvent(event);
            return;
        }
        const QByteArray key = currentKey();
        if (!look_.isNull() && key == lookKey_) {
            QPainter painter(this);
            painter.drawPixmap(0, 0, look_);
            return;
        }
        look_ = QPixmap();
        QPoint offset;
        const PaintTarget target = event->region() == QRegion(this->rect())
                                       ? paintTarget(this->redirected(&offset), offset, *this)
                                       : PaintTarget{};
        if (!target.image) {
            Control::paintEvent(event);
            return;
        }
        const QImage beneath = target.image->copy(target.rect);
        Control::paintEvent(event);
        const QImage painted = target.image->copy(target.rect);
        const QPixmap picture = paintedAlone();
        if (layingOverMatches(picture, beneath, painted)) {
            look_ = picture;
            lookKey_ = key;
        } else {
            keepable_ = false;
        }
    }

private:
    QByteArray currentKey() const {
        if constexpr (std::is_base_of_v<QScrollBar, Control>) {
            QStyleOptionSlider option;
            this->initStyleOption(&option);
            return lookKey(option, *this);
        } else if constexpr (std::is_base_of_v<QPushButton, Control> ||
                             std::is_base_of_v<QRadioButton, Control>) {
            QStyleOptionButton option;
            this->initStyleOption(&option);
            return lookKey(option, *this);
        } else if constexpr (std::is_base_of_v<QLabel, Control>) {
            QStyleOptionFrame option;
            this->initStyleOption(&option);
            return lookKey(option, *this);
        } else {
            static_assert(std::is_base_of_v<QFrame, Control>, "a control whose look can be keyed");
            QStyleOptionFrame option;
            this->initStyleOption(&option);
            return lookKey(option, *this);
        }
    }

    // The control's own paint, alone on a transparent picture. Qt paints a control only outside
    // its paint event, and this one is inside it: the control is marked as out of it meanwhile.
    QPixmap paintedAlone() {
        const qreal scale = this->devicePixelRatioF();
        QPixmap picture(this->size() * scale);
        picture.setDevicePixelRatio(scale);
        picture.fill(Qt::transparent);
        paintingLook_ = true;
        this->setAttribute(Qt::WA_WState_InPaintEvent, false);
        this->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
        this->setAttribute(Qt::WA_WState_InPaintEvent, true);
        paintingLook_ = false;
        return picture;
    }

    QPixmap look_;
    QByteArray lookKey_;
    bool paintingLook_ = false;
    // Cleared when a picture did not give what the control painted, until its font or style
    // changes.
    bool keepable_ = true;
};

} // namespace ui
