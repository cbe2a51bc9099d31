#include "ui/controls/picturebox.h"

#include "colour/contrast.h"
#include "ui/controls/pixelframe.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace ui {

namespace {

// Heard by its name, with the hex text of the colour it shows at the moment it is asked where
// the name holds "%1"; no description, so that nothing is heard that is not true.
class AccessiblePictureBox : public QAccessibleWidget {
public:
    explicit AccessiblePictureBox(PictureBox *box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text t) const override {
        const auto *box = static_cast<const PictureBox *>(widget());
        if (t == QAccessible::Name && box->heardName().contains("%1")) {
            return box->heardName().arg(
                QString::fromStdString(colour::colourHexText(colour::rgbOf(box->backColor()))));
        }
        if (t == QAccessible::Name && !box->heardName().isEmpty()) {
            return box->heardName();
        }
        // Heard after the name: the lines of the tooltip, each break read as a pause.
        if (t == QAccessible::Description) {
            const QString told = box->colourTold(colour::spokenLineBreak);
            // A box that tells no colour says what it was given to say, if anything.
            return told.isEmpty() ? QAccessibleWidget::text(t) : told;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessiblePictureBox(const QString &className, QObject *object) {
    // A box of a kind of its own (the chart) is heard through its own interface.
    if (className != QLatin1String(PictureBox::staticMetaObject.className())) {
        return nullptr;
    }
    auto *box = qobject_cast<PictureBox *>(object);
    return box ? new AccessiblePictureBox(box) : nullptr;
}

} // namespace

QString colourTold(colour::Rgb rgb, std::string_view lineBreak, const QStringList &also) {
    QString told = QString::fromStdString(colour::colourDescription(rgb, lineBreak));
    const QString shownBreak = QString::fromUtf8(lineBreak.data(), qsizetype(lineBreak.size()));
    for (const QString &line : also) {
        told += shownBreak + line;
    }
    return told;
}

void paintBorderedBox(QPainter &painter, const QWidget &widget, const QRect &rect,
                      const QColor &fill, bool focused) {
    fillFramed(painter, widget, rect, fill, widget.palette().color(QPalette::Dark));
    if (focused) {
        drawFocusMark(painter, widget, rect, 1);
    }
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    static const bool heard = [] {
        QAccessible::installFactory(accessiblePictureBox);
        return true;
    }();
    Q_UNUSED(heard);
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
    // A name and a description that say the colour change with it; a screen reader that
    // listens is told so.
    if (QAccessible::isActive() && heardName_.contains("%1")) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (QAccessible::isActive() && tellsColour_) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void PictureBox::setHeardName(const QString &name) {
    heardName_ = name;
}

void PictureBox::setTellsColour(bool tells) {
    tellsColour_ = tells;
}

QString PictureBox::colourTold(std::string_view lineBreak) const {
    if (!tellsColour_) {
        return {};
    }
    return ui::colourTold(colour::rgbOf(backColor_), lineBreak,
                          alsoTold_ ? alsoTold_() : QStringList());
}

bool PictureBox::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip && tellsColour_) {
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), colourTold(colour::shownLineBreak), this);
        return true;
    }
    return QWidget::event(event);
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
    update();
}

void PictureBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paint(painter);
}

void PictureBox::paint(QPainter &painter) const {
    colour::Rgb shown = colour::rgbOf(backColor_);
    if (vision_ && *vision_ != colour::Vision::Normal) {
        shown = colour::seenAs(shown, *vision_);
    }
    const QColor fill(shown.red, shown.green, shown.blue);
    if (bordered_ && picture_.isNull()) {
        paintBorderedBox(painter, *this, rect(), fill, showsFocusMark());
        return;
    }
    painter.fillRect(rect(), fill);
    if (!picture_.isNull()) {
        // Drawn pixel for pixel at any scale (never smoothed into a blur), clipped by the box.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(0, 0, picture_);
    }
    if (bordered_) {
        drawFrameLine(painter, *this, rect(), 0, palette().color(QPalette::Dark));
    }
    if (showsFocusMark()) {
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

// Dragging and dropping a colour ------------------------------------------------------------

void PictureBox::setDragsColour(bool drags) {
    dragsColour_ = drags;
}

void PictureBox::setTakesDroppedColour(bool takes) {
    setAcceptDrops(takes);
}

std::optional<colour::Rgb> PictureBox::colourDraggedFrom(QPoint) const {
    return dragsColour_ ? std::optional(colour::rgbOf(backColor_)) : std::nullopt;
}

void PictureBox::mousePressEvent(QMouseEvent *event) {
    startGesture(*event);
    QWidget::mousePressEvent(event);
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event) {
    startGesture(*event);
    QWidget::mouseDoubleClickEvent(event);
}

void PictureBox::startGesture(const QMouseEvent &event) {
    dragged_ = colourDraggedFrom(event.position().toPoint());
    if (dragged_) {
        drag_.pressed(event);
    } else {
        drag_.released();
    }
}

void PictureBox::mouseMoveEvent(QMouseEvent *event) {
    if (dragged_ && drag_.startsDrag(*event)) {
        // A colour is copied, never moved: nothing leaves the box it was dragged from. Qt deletes
        // the drag when it has ended.
        colourDrag(*this, *dragged_).release()->exec(Qt::CopyAction);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event) {
    drag_.released();
    QWidget::mouseReleaseEvent(event);
}

void PictureBox::dragEnterEvent(QDragEnterEvent *event) {
    takeColourDrop(*event);
}

void PictureBox::dragMoveEvent(QDragMoveEvent *event) {
    takeColourDrop(*event);
}

void PictureBox::dropEvent(QDropEvent *event) {
    if (const std::optional<colour::Rgb> rgb = takeColourDrop(*event)) {
        emit colourDropped(*rgb);
    }
}

} // namespace ui
