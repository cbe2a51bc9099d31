#include "ui/controls/note.h"

#include "ui/platform/windowplacement.h"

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
constexpr int gap = 2;         // pixels between the note and what it leaves in sight

class Note : public QLabel {
public:
    explicit Note(QWidget *window) : QLabel(window, Qt::ToolTip | Qt::BypassGraphicsProxyWidget) {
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

    void showAt(QWidget *at, const QString &text, const QWidget *alsoClear) {
        QRect clear(at->mapToGlobal(QPoint(0, 0)), at->size());
        if (alsoClear) {
            clear |= QRect(alsoClear->mapToGlobal(QPoint(0, 0)), alsoClear->size());
        }
        const QRect area = wholeWithin(at);
        setText(text);
        fitWidth(area.width());
        move(notePlace(clear, size(), area).topLeft());
        // Every event of the program passes the note's filter only while it stands.
        qApp->installEventFilter(this);
        show();
        raise();
        timer_.start(shownFor);
    }

private:
    // Where the note must stand whole. A Wayland compositor tells no window its place, and one
    // that leaves a popup where it was asked to stand lets it run off the screen (weston cut the
    // note "This desktop offers no screen colour picker …" at the screen's edge): there the note
    // keeps within its own window, which the user sees. Elsewhere it keeps within the screen's
    // free area.
    static QRect wholeWithin(const QWidget *at) {
        const QWidget *window = at->window();
        if (!windowsKnowTheirPlace()) {
            return {window->mapToGlobal(QPoint(0, 0)), window->size()};
        }
        const QScreen *screen = at->screen();
        return screen ? screen->availableGeometry() : QRect();
    }

    // One line where it fits in `width` (none: any width), else its words wrapped to that width.
    // Sized by its hint: adjustSize() would cut a window at two thirds of the screen's width.
    void fitWidth(int width) {
        setWordWrap(false);
        QSize size = sizeHint();
        if (width > 0 && size.width() > width) {
            setWordWrap(true);
            size = QSize(width, heightForWidth(width));
        }
        resize(size);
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

QRect notePlace(QRect clear, QSize size, QRect area) {
    QRect place(QPoint(clear.left(), clear.bottom() + 1 + gap), size);
    if (area.isEmpty()) {
        return place;
    }
    if (place.bottom() > area.bottom()) {
        const QRect above(QPoint(clear.left(), clear.top() - gap - size.height()), size);
        if (above.top() >= area.top()) {
            place = above;
        }
    }
    if (place.right() > area.right()) {
        place.moveRight(area.right());
    }
    if (place.left() < area.left()) {
        place.moveLeft(area.left());
    }
    return place;
}

void showNote(QWidget *at, const QString &text, const QWidget *alsoClear) {
    // One note for the program, a popup of the window it speaks in.
    QWidget *window = at->window();
    if (!theNote()) {
        theNote() = new Note(window);
    } else if (theNote()->parentWidget() != window) {
        theNote()->hide();
        theNote()->setParent(window, theNote()->windowFlags());
    }
    theNote()->showAt(at, text, alsoClear);
}

QWidget *noteShown() {
    return theNote() && theNote()->isVisible() ? theNote().data() : nullptr;
}

} // namespace ui
