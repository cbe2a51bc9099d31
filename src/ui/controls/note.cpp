#include "ui/controls/note.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace ui {

namespace {

constexpr int shownFor = 5000; // milliseconds

class Note : public QLabel {
public:
    Note() : QLabel(nullptr, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
        setObjectName("Note");
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        setFrameStyle(QFrame::StyledPanel);
        setAutoFillBackground(true);
        timer_.setSingleShot(true);
        timer_.callOnTimeout(this, &QWidget::hide);
    }

    void showAt(QWidget *at, const QString &text) {
        setText(text);
        adjustSize();
        // Below the control, kept on its screen.
        QPoint place = at->mapToGlobal(QPoint(0, at->height() + 2));
        if (const QScreen *screen = at->screen()) {
            const QRect area = screen->availableGeometry();
            place.setX(qBound(area.left(), place.x(), area.right() - width()));
            place.setY(qBound(area.top(), place.y(), area.bottom() - height()));
        }
        move(place);
        // Every event of the program passes the note's filter only while it stands.
        qApp->installEventFilter(this);
        show();
        raise();
        timer_.start(shownFor);
    }

protected:
    void hideEvent(QHideEvent *event) override {
        qApp->removeEventFilter(this);
        QLabel::hideEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (isVisible() &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
            hide();
        }
        return QLabel::eventFilter(watched, event);
    }

private:
    QTimer timer_;
};

QPointer<Note> &theNote() {
    static QPointer<Note> note;
    return note;
}

} // namespace

void showNote(QWidget *at, const QString &text) {
    if (!theNote()) {
        theNote() = new Note;
    }
    theNote()->showAt(at, text);
}

QWidget *noteShown() {
    return theNote() && theNote()->isVisible() ? theNote().data() : nullptr;
}

} // namespace ui
