#include "ui/controls/style.h"

#include "ui/controls/pixelframe.h"
#include "ui/layout.h"

#include <QApplication>
#include <QChildEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace ui {

QPalette lightPalette() {
    // The shades come from the window's grey as Qt makes its own light palette; the lines
    // (Shadow) are its darkest. Dark, the borders of the swatch, the chart's cells and the
    // frames, is darker than Qt's (the window's grey darkened by a half, 2.3 to 1 against the
    // window): 3.2 to 1 against the window, 3.7 to 1 against white.
    const QColor window = windowGrey;
    const QColor dark = window.darker(180);
    const QColor mid = window.darker(130);
    const QColor shadow = window.darker(150).darker(135);
    QColor placeholder = Qt::black;
    placeholder.setAlpha(128);

    QPalette palette;
    const auto all = [&palette](QPalette::ColorRole role, const QColor &colour) {
        palette.setColor(QPalette::All, role, colour);
    };
    all(QPalette::WindowText, Qt::black);
    all(QPalette::Button, window);
    all(QPalette::Light, window.lighter(150));
    all(QPalette::Midlight, mid.lighter(110));
    all(QPalette::Dark, dark);
    all(QPalette::Mid, mid);
    all(QPalette::Text, Qt::black);
    all(QPalette::BrightText, Qt::white);
    all(QPalette::ButtonText, Qt::black);
    all(QPalette::Base, white);
    all(QPalette::Window, window);
    all(QPalette::Shadow, shadow);
    all(QPalette::Highlight, QColor(48, 140, 198));
    all(QPalette::HighlightedText, Qt::white);
    all(QPalette::Link, layoutBlue);
    all(QPalette::LinkVisited, QColor(255, 0, 255));
    all(QPalette::AlternateBase, QColor(247, 247, 247));
    all(QPalette::NoRole, Qt::black);
    all(QPalette::ToolTipBase, QColor(255, 255, 220));
    all(QPalette::ToolTipText, Qt::black);
    all(QPalette::PlaceholderText, placeholder);

    const QColor disabledText(190, 190, 190);
    const auto disabled = [&palette](QPalette::ColorRole role, const QColor &colour) {
        palette.setColor(QPalette::Disabled, role, colour);
    };
    disabled(QPalette::WindowText, disabledText);
    disabled(QPalette::Text, disabledText);
    disabled(QPalette::ButtonText, disabledText);
    disabled(QPalette::Base, window);
    disabled(QPalette::Shadow, shadow.lighter(150));
    disabled(QPalette::Highlight, QColor(145, 145, 145));
    return palette;
}

namespace {

// The lines of the controls: their edges, the thumbs' and the options' circles.
QColor lineColour(const QPalette &palette) {
    return palette.color(QPalette::Shadow);
}

// The mark of the keyboard's focus, and of the button that Enter presses: the highlight
// darkened by a fifth, as Fusion marks them, 4.5 to 1 against the window.
QColor focusColour(const QPalette &palette) {
    return palette.color(QPalette::Highlight).darker(125);
}

// The fill of a part of a control: darker while it is held down, lighter under the pointer.
QColor partFill(const QStyleOption &option, bool active, const QColor &normal) {
    const QColor button = option.palette.color(QPalette::Button);
    if (active && (option.state & QStyle::State_Sunken)) {
        return button.darker(112);
    }
    if (active && (option.state & QStyle::State_MouseOver)) {
        return button.lighter(108);
    }
    return normal;
}

// A solid triangle pointing `direction`, centred in `rect`: 4 by 8 logical pixels, as Fusion's.
void drawArrow(QPainter &painter, const QRectF &rect, Qt::ArrowType direction,
               const QColor &colour) {
    const QPointF c = rect.center();
    const qreal half = std::min<qreal>(4, std::min(rect.width(), rect.height()) / 2 - 1);
    if (half <= 0) {
        return;
    }
    const qreal depth = half / 2;
    QPolygonF triangle;
    switch (direction) {
    case Qt::LeftArrow:
        triangle << QPointF(c.x() - depth, c.y()) << QPointF(c.x() + depth, c.y() - half)
                 << QPointF(c.x() + depth, c.y() + half);
        break;
    case Qt::RightArrow:
        triangle << QPointF(c.x() + depth, c.y()) << QPointF(c.x() - depth, c.y() - half)
                 << QPointF(c.x() - depth, c.y() + half);
        break;
    case Qt::UpArrow:
        triangle << QPointF(c.x(), c.y() - depth) << QPointF(c.x() - half, c.y() + depth)
                 << QPointF(c.x() + half, c.y() + depth);
        break;
    default:
        triangle << QPointF(c.x(), c.y() + depth) << QPointF(c.x() - half, c.y() - depth)
                 << QPointF(c.x() + half, c.y() - depth);
        break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(triangle);
    painter.restore();
}

class ControlStyle : public QProxyStyle {
public:
    ControlStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        // Drawn in the widget's own pixels (pixelframe.h), so only for a widget.
        if (!widget) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        switch (element) {
        case PE_FrameLineEdit:
            drawTextBoxFrame(*option, *painter, *widget);
            return;
        case PE_PanelButtonCommand:
            if (drawButtonPanel(*option, *painter, *widget)) {
                return;
            }
            break;
        case PE_IndicatorRadioButton:
            drawOptionCircle(*option, *painter, *widget);
            return;
        case PE_FrameFocusRect:
            // Fusion shows it only once the keyboard has moved the focus, as here, but faintly.
            if (option->state & State_KeyboardFocusChange) {
                drawFrameLine(*painter, *widget, option->rect, 0, focusColour(option->palette));
            }
            return;
        default:
            break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget) const override {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
        if (control == CC_ScrollBar && bar && widget) {
            drawScrollBar(*bar, *painter, *widget);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // A widget made in a window (or in a control) that has this style takes it too, unless it
    // is a window of its own from the start: the context menus follow the desktop.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow()) {
                give(static_cast<QWidget *>(child));
            }
        }
        return QProxyStyle::eventFilter(watched, event);
    }

    void give(QWidget *widget) {
        if (widget->style() != this) {
            widget->setStyle(this);
        }
        widget->installEventFilter(this); // once, however often it is given
        for (QObject *child : widget->children()) {
            if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow()) {
                give(static_cast<QWidget *>(child));
            }
        }
    }

private:
    // The range box: the line, and the base inside it up to the text's margin; with the focus,
    // both in the focus colour.
    static void drawTextBoxFrame(const QStyleOption &option, QPainter &painter,
                                 const QWidget &widget) {
        const bool focused = option.state & State_HasFocus;
        const QColor edge = focused ? focusColour(option.palette) : lineColour(option.palette);
        drawFrameLine(painter, widget, option.rect, 0, edge);
        drawFrameLine(painter, widget, option.rect, 1,
                      focused ? edge : option.palette.color(QPalette::Base));
    }

    // A push button: a flat fill inside its line; the button that has the focus or that Enter
    // presses has a double line in the focus colour. False for a flat button, left to Fusion.
    static bool drawButtonPanel(const QStyleOption &option, QPainter &painter,
                                const QWidget &widget) {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(&option);
        if (button && (button->features & QStyleOptionButton::Flat)) {
            return false;
        }
        const bool marked =
            ((option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange)) ||
            (button && (button->features & QStyleOptionButton::DefaultButton) &&
             (option.state & State_Enabled));
        const QColor face = option.palette.color(QPalette::Button);
        const QColor fill = (option.state & (State_Sunken | State_On))
                                ? face.darker(110)
                                : partFill(option, true, face.lighter(104));
        const QColor edge = marked ? focusColour(option.palette) : lineColour(option.palette);
        fillFramed(painter, widget, option.rect, fill, edge);
        if (marked) {
            drawFrameLine(painter, widget, option.rect, 1, edge);
        }
        return true;
    }

    // An option's circle: the base inside a line, and a dot of the text's colour when it is
    // chosen, so that the chosen option stands apart from the others by more than a shade.
    static void drawOptionCircle(const QStyleOption &option, QPainter &painter,
                                 const QWidget &widget) {
        // An odd number of device pixels across, centred on a pixel, so that the line covers
        // whole pixels where it runs straightest (at the left, right, top and bottom).
        const qreal scale = widget.devicePixelRatioF();
        const int line = std::max(1, qRound(scale));
        const QRect box = option.rect;
        const int across = int(std::min(box.width(), box.height()) * scale - 1) | 1;
        const QPointF corner(std::floor(box.left() * scale + (box.width() * scale - across) / 2),
                             std::floor(box.top() * scale + (box.height() * scale - across) / 2));
        const QPointF centre = (corner + QPointF(across, across) / 2) / scale;
        const qreal outer = across / 2.0 / scale, inner = outer - line / scale;
        const bool keyboardFocus =
            (option.state & State_HasFocus) && (option.state & State_KeyboardFocusChange);
        const QColor base = option.palette.color(QPalette::Base);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        // The line as a ring filled, which covers its pixels as fully as they lie in it. Where
        // it slants, no pixel lies wholly in it, and the line's own grey smoothed into the
        // window's or the base's falls under 3 to 1 (2.5 at a scale of 1); a line darker by a
        // third keeps the pixel that it covers most at 3 to 1 against both.
        painter.setBrush(keyboardFocus ? focusColour(option.palette)
                                       : lineColour(option.palette).darker(135));
        painter.drawEllipse(centre, outer, outer);
        painter.setBrush((option.state & State_Sunken) ? base.darker(115) : base);
        painter.drawEllipse(centre, inner, inner);
        if (option.state & State_On) {
            painter.setBrush(option.palette.color(QPalette::Text));
            painter.drawEllipse(centre, outer * 0.45, outer * 0.45);
        }
        painter.restore();
    }

    // A scroll bar: the groove inside a line, the two arrow buttons and the thumb each inside a
    // line of their own, the arrows in the buttons' text colour.
    void drawScrollBar(const QStyleOptionSlider &bar, QPainter &painter,
                       const QWidget &widget) const {
        const QPalette &palette = bar.palette;
        const QColor line = lineColour(palette);
        const QColor button = palette.color(QPalette::Button);
        const auto partRect = [&](SubControl part) {
            return subControlRect(CC_ScrollBar, &bar, part, &widget);
        };
        const auto active = [&](SubControl part) { return bool(bar.activeSubControls & part); };

        painter.fillRect(bar.rect, button.darker(106));
        const QRect sub = partRect(SC_ScrollBarSubLine);
        const QRect add = partRect(SC_ScrollBarAddLine);
        const QRect thumb = partRect(SC_ScrollBarSlider);
        for (const auto &[part, rect] :
             {std::pair{SC_ScrollBarSubLine, sub}, std::pair{SC_ScrollBarAddLine, add},
              std::pair{SC_ScrollBarSlider, thumb}}) {
            if ((bar.subControls & part) && !rect.isEmpty()) {
                fillFramed(painter, widget, rect, partFill(bar, active(part), button.lighter(104)),
                           line);
            }
        }
        drawFrameLine(painter, widget, bar.rect, 0, line);

        const bool horizontal = bar.orientation == Qt::Horizontal;
        const bool leftToRight = bar.direction == Qt::LeftToRight;
        const QColor arrow = palette.color(QPalette::ButtonText);
        if (bar.subControls & SC_ScrollBarSubLine) {
            drawArrow(painter, sub,
                      horizontal ? (leftToRight ? Qt::LeftArrow : Qt::RightArrow) : Qt::UpArrow,
                      arrow);
        }
        if (bar.subControls & SC_ScrollBarAddLine) {
            drawArrow(painter, add,
                      horizontal ? (leftToRight ? Qt::RightArrow : Qt::LeftArrow) : Qt::DownArrow,
                      arrow);
        }
    }
};

} // namespace

QStyle *controlStyle() {
    static QPointer<ControlStyle> style;
    if (!style) {
        style = new ControlStyle;
        style->setParent(qApp);
    }
    return style;
}

void useControlStyle(QWidget *window) {
    static_cast<ControlStyle *>(controlStyle())->give(window);
}

} // namespace ui
