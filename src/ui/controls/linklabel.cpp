#include "ui/controls/linklabel.h"

#include "ui/controls/pixelframe.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

// A link heard by its text, which a screen reader can press.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel *link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return static_cast<const LinkLabel *>(widget())->text();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override {
        if (action == pressAction()) {
            static_cast<LinkLabel *>(widget())->activate();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface *accessibleLink(const QString &, QObject *object) {
    auto *link = qobject_cast<LinkLabel *>(object);
    return link ? new AccessibleLink(link) : nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent) {
    static const bool heard = [] {
        QAccessible::installFactory(accessibleLink);
        return true;
    }();
    Q_UNUSED(heard);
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
