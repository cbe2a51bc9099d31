#include "ui/about/form2.h"

#include "shell/links.h"
#include "shell/openlink.h"
#include "ui/about/form2layout.h"
#include "ui/accessibility.h"
#include "ui/controls/linklabel.h"
#include "ui/controls/picturebox.h"
#include "ui/layout.h"
#include "ui/platform/fonts.h"
#include "ui/platform/windowplacement.h"
#include "ui/product.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

namespace ui {

namespace layout = form2layout;

namespace {

// The About window's labels: texts wrap at word boundaries and start at the top of their boxes,
// and they paint no background, so that boxes which overlap never hide a neighbour's text.
QLabel *makeLabel(QWidget *parent, const QString &name, Place place, const QString &text) {
    auto *label = makeControl<QLabel>(parent, name, place);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// An image: its picture drawn from the top-left corner at its own size in logical pixels, and
// at a larger scale pixel for pixel (a plain label would smooth it into a blur).
class ImageLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawPixmap(QRect(QPoint(0, 0), pixmap().deviceIndependentSize().toSize()),
                           pixmap());
    }
};

QLabel *makeImage(QWidget *parent, const QString &name, Place place, const QString &icon,
                  const QString &description) {
    auto *image = makeControl<ImageLabel>(parent, name, place);
    image->setPixmap(QIcon(icon).pixmap(QSize(32, 32), 1.0));
    image->setAccessibleName(description);
    return image;
}

} // namespace

Form2::Form2(QWidget *mainWindow, const WindowPosition &mainPosition) : QWidget(mainWindow) {
    buildControls();
    wireControls();
    placeBeside(mainPosition);
}

void Form2::buildControls() {
    setObjectName("Form2");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(windowCaption);
    // A fixed-size window with a title bar and a close button. A dialog of the main window, so
    // that the window manager knows it belongs to it (WM_TRANSIENT_FOR): a task bar shows one
    // program, and the About window stays above the main window.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(pixelSize(layout::clientSize));
    // Set on the window itself, so that a desktop theme's font does not resize the texts.
    setFont(aboutWindowFont());
    setWindowColours(this);
    setAccessibleRole(this, QAccessible::Window);
    // The title is the main window's caption; a screen reader hears a name of its own, so that
    // the two windows are told apart.
    setAccessibleName("About Morvane RGB");

    Frame1 = makeControl<QFrame>(this, "Frame1", layout::Frame1);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Heard as the group that holds the window's texts, not as a second window.
    setAccessibleRole(Frame1, QAccessible::Grouping);

    Label3 = makeLabel(Frame1, "Label3", layout::Label3, "Morvane");
    Label3->setFont(msSansSerifFont(true));
    setTextColour(Label3, layoutBlue);
    Label4 = makeLabel(Frame1, "Label4", layout::Label4, "Colours for the web");
    Label4->setFont(msSansSerifFont(true));
    setTextColour(Label4, layoutBlue);

    Image1 =
        makeImage(Frame1, "Image1", layout::Image1, ":/assets/pen-green.ico", "Green marker pen");
    Label5 = makeLabel(Frame1, "Label5", layout::Label5,
                       "Morvane RGB - beta 1.0 is a universal hex color chart maker designed to "
                       "help you create the right colors for your web pages. ");

    Picture1 = makeControl<PictureBox>(Frame1, "Picture1", layout::Picture1);
    Picture1->setPicture(QPixmap(":/assets/colour-band.bmp"));
    Picture1->setHeardName("Colour spectrum");
    Label6 =
        makeLabel(Frame1, "Label6", layout::Label6, "color=?, bgcolor=?, link=?, alink=?, vlink=?");
    Label7 = makeLabel(Frame1, "Label7", layout::Label7,
                       "You can browse through 16,777,216 colors displayed with the associated "
                       "hex values");

    Image2 =
        makeImage(Frame1, "Image2", layout::Image2, ":/assets/pen-cyan.ico", "Cyan marker pen");
    Label8 =
        makeLabel(Frame1, "Label8", layout::Label8, "1) Create a color with the R G B scroll bars");
    Label9 = makeLabel(Frame1, "Label9", layout::Label9,
                       "2) Enter a value (1 to 8) and select an option (Red/Green/Blue)");
    Label10 = makeLabel(Frame1, "Label10", layout::Label10, "Example :");
    Label11 = makeLabel(Frame1, "Label11", layout::Label11,
                        "IF your first color is ED86C7, range=4, option=blue ");
    Label12 = makeLabel(Frame1, "Label12", layout::Label12,
                        "THEN second color (ED86CB) = first color with blue + 4");
    Label13 = makeLabel(Frame1, "Label13", layout::Label13,
                        "third color (ED86CF) = second color with blue + 4 ...");

    // The product list runs over two labels: the second sits on the first one's second line.
    Label15 = makeLabel(Frame1, "Label15", layout::Label15,
                        "Also from Morvane: Morvane Palette, Morvane Gradient, Morvane Contrast,");
    setTextColour(Label15, layoutBlue);
    Label16 = makeLabel(Frame1, "Label16", layout::Label16, "Morvane Swatches and Morvane Picker");
    setTextColour(Label16, layoutBlue);
    Label14 = makeLabel(Frame1, "Label14", layout::Label14,
                        "Visit the Morvane web site (free tools and tips for web authors)");

    Label1 =
        makeLabel(Frame1, "Label1", layout::Label1, "Please report suggestions and comments to");
    Label2 = makeControl<LinkLabel>(Frame1, "Label2", layout::Label2);
    Label2->setText(QString::fromStdU16String(shell::supportAddress));
    Label2->setFont(msSansSerifFont(false, true));
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(Label2, layoutBlue);

    // The button belongs to the window and lies above the frame's lower right part.
    Command1 = makeControl<QPushButton>(this, "Command1", layout::Command1);
    Command1->setText("OK");
    Command1->setAutoDefault(true); // Enter presses it, as Space does
    Command1->raise();

    chainTabOrder(this, {Label2});
    Command1->setFocus();
}

void Form2::wireControls() {
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Label2, &LinkLabel::clicked, this, &Form2::mailLinkClicked);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Form2::focusWindowChanged);
    // Without a window manager a click on the main window does not make it active: the press
    // itself tells that the user turned back to it.
    qApp->installEventFilter(this);
}

void Form2::placeBeside(const WindowPosition &mainPosition) {
    // 350 twips below and 100 to the right of the main window's frame.
    position_.setTop(layout::aboutEdge(mainPosition.top(), layout::topOffset));
    position_.setLeft(layout::aboutEdge(mainPosition.left(), layout::leftOffset));
    // A window manager may move a dialog as it maps it (openbox pulls one onto the screen, where
    // this one stands partly off it beside a main window near the corner): it is put back there
    // by one move once framed.
    const QPoint put = position_.corner();
    platformPlacement()->whenFramed(*this, [this, put](QRect frame) {
        if (frame.topLeft() != put) {
            position_.setCorner(put);
        }
    });
}

bool Form2::isOwnWindow(const QWindow *window) const {
    for (const QWindow *w = window; w; w = w->transientParent()) {
        if (w == windowHandle()) {
            return true;
        }
    }
    return false;
}

void Form2::focusWindowChanged(QWindow *window) {
    if (isOwnWindow(window)) {
        hasBeenActive_ = true;
        return;
    }
    // Only a window that has had the activation can lose it: the main window's own activation
    // by the click that opened this one may arrive after it. No window means another
    // application took over (the mail program, say): stay open.
    if (window && hasBeenActive_ && isVisible()) {
        close();
    }
}

bool Form2::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        if (auto *widget = qobject_cast<QWidget *>(watched);
            widget && !isOwnWindow(widget->window()->windowHandle())) {
            close();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form2::keyPressEvent(QKeyEvent *event) {
    // Escape closes the window as "OK" does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Form2::mailLinkClicked() {
    shell::OpenLink(shell::Binding::AboutWindow, shell::WindowHandle(winId()), shell::mailItem);
}

} // namespace ui
