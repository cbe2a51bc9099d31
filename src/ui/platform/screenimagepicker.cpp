#include "ui/platform/screenimagepicker.h"

#include "ui/platform/fonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

// A menu that started the pick has only just been hidden, and the windows beneath it repaint
// in the next turns of the event loop: the screen is read once they have.
constexpr int settleMs = 50;

// The magnifier: the enlarged pixels in a one-pixel frame, and under them a strip with the hex
// text of the pixel in the middle.
constexpr int frameWidth = 1;
constexpr int cellsSide = magnifierSpan * magnifierZoom;
constexpr int textHeight = 18;
constexpr QSize magnifierSize(cellsSide + 2 * frameWidth, cellsSide + 2 * frameWidth + textHeight);

} // namespace

// A small window beside the pointer. It hands every pointer and key event of the pick to the
// picker, and paints what the picker gives it.
class Magnifier final : public QWidget {
public:
    explicit Magnifier(ImageScreenPicker &picker) : picker_(picker) {
        setObjectName("Magnifier");
        // Above every window, outside the window manager's control, never taking the focus,
        // and no reason to end the program when it goes.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_QuitOnClose, false);
        setMouseTracking(true);
        setFixedSize(magnifierSize);
        setFont(arialFont());
    }

    void showPixels(QImage around, std::optional<colour::Rgb> colour) {
        around_ = std::move(around);
        colour_ = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        const QRect cells(frameWidth, frameWidth, cellsSide, cellsSide);
        painter.fillRect(cells, Qt::darkGray);
        // Each pixel a square, no smoothing between them.
        painter.drawImage(cells, around_);
        // The pixel that a pick takes, in black and white, so that it shows on any colour.
        const QRect centre(cells.left() + magnifierReach * magnifierZoom,
                           cells.top() + magnifierReach * magnifierZoom, magnifierZoom,
                           magnifierZoom);
        painter.setPen(Qt::black);
        painter.drawRect(centre.adjusted(-2, -2, 1, 1));
        painter.setPen(Qt::white);
        painter.drawRect(centre.adjusted(-1, -1, 0, 0));
        const QRect strip(frameWidth, cells.bottom() + 1, cellsSide, textHeight);
        painter.fillRect(strip, Qt::white);
        painter.setPen(Qt::black);
        if (colour_) {
            painter.drawText(strip, Qt::AlignCenter,
                             QString::fromStdString(colour::colourHexText(*colour_)));
        }
    }
    void mouseMoveEvent(QMouseEvent *) override { picker_.pointerMoved(); }
    void mousePressEvent(QMouseEvent *event) override { pressed_ |= event->button(); }
    void mouseReleaseEvent(QMouseEvent *event) override {
        // Only a click of the pick's own: a button already held when it started does not end it.
        if (pressed_.testFlag(event->button())) {
            pressed_ &= ~event->button();
            picker_.buttonReleased(event->button());
        }
    }
    void keyPressEvent(QKeyEvent *event) override {
        picker_.keyPressed(event->key(), event->modifiers());
    }

private:
    ImageScreenPicker &picker_;
    QImage around_;
    std::optional<colour::Rgb> colour_;
    Qt::MouseButtons pressed_;
};

ImageScreenPicker::ImageScreenPicker(std::unique_ptr<PickDesktop> desktop, QObject *parent)
    : ScreenPicker(parent), desktop_(std::move(desktop)) {}

ImageScreenPicker::~ImageScreenPicker() {
    if (running_) {
        finish();
    }
}

QWidget *ImageScreenPicker::magnifier() const {
    return magnifier_;
}

void ImageScreenPicker::start(QWidget *window) {
    if (running_) {
        return;
    }
    running_ = true;
    window_ = window;
    windowWasActive_ = window && window->isActiveWindow();
    QTimer::singleShot(settleMs, this, &ImageScreenPicker::begin);
}

void ImageScreenPicker::begin() {
    if (!running_) {
        return;
    }
    image_ = desktop_->takeImage();
    if (image_.isNull()) {
        finish();
        emit unavailable("The screen could not be read, so no colour can be picked from it.");
        return;
    }
    // Shown before the pointer is taken: the window system grants a grab only to a shown
    // window.
    magnifier_ = new Magnifier(*this);
    if (const auto pointer = desktop_->pointer()) {
        follow(*pointer);
    }
    magnifier_->show();
    magnifier_->raise();
    magnifier_->grabMouse(Qt::CrossCursor);
    magnifier_->grabKeyboard();
    if (const auto why = desktop_->capture(magnifier_, image_, window_)) {
        finish();
        emit unavailable(*why);
        return;
    }
    captured_ = true;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &ImageScreenPicker::applicationStateChanged);
    // The first colour under the pointer, told now that the pick holds it.
    shown_.reset();
    pointerMoved();
}

void ImageScreenPicker::pointerMoved() {
    if (const auto pointer = desktop_->pointer()) {
        follow(*pointer);
    }
}

void ImageScreenPicker::follow(QPoint device) {
    if (shown_ == device) {
        return;
    }
    shown_ = device;
    const auto colour = image_.colourAt(device);
    magnifier_->showPixels(pixelsAround(image_, device), colour);
    if (const ScreenPlace *screen = screenAt(image_.screens, device)) {
        magnifier_->move(magnifierPlace(logicalPoint(image_.screens, device), magnifier_->size(),
                                        screen->logical));
    }
    if (captured_ && colour && colour != hoveredColour_) {
        hoveredColour_ = colour;
        emit hovered(*colour);
    }
}

void ImageScreenPicker::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    const PickKey pick = pickKey(key, modifiers);
    switch (pick.action) {
    case PickKey::Move: {
        const QPoint from = desktop_->pointer().value_or(shown_.value_or(QPoint()));
        const QPoint to = movedPointer(image_.screens, from, pick.step);
        desktop_->warpPointer(to);
        follow(desktop_->pointer().value_or(to));
        break;
    }
    case PickKey::Pick:
        pickAt(desktop_->pointer());
        break;
    case PickKey::Cancel:
        cancel();
        break;
    case PickKey::Nothing:
        break;
    }
}

void ImageScreenPicker::buttonReleased(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        pickAt(desktop_->pointer());
    } else if (button == Qt::RightButton) {
        cancel();
    }
}

void ImageScreenPicker::pickAt(std::optional<QPoint> device) {
    // The pixel under the pointer's hot spot now; where the window system cannot tell, the one
    // the magnifier shows.
    const auto colour = image_.colourAt(device.value_or(shown_.value_or(QPoint())));
    if (!colour) {
        cancel();
        return;
    }
    finish();
    emit picked(*colour);
}

void ImageScreenPicker::cancel() {
    finish();
    emit cancelled();
}

void ImageScreenPicker::applicationStateChanged(Qt::ApplicationState state) {
    // Another program took over: the pick is given up, as the user would expect of a switch.
    if (state != Qt::ApplicationActive && running_) {
        cancel();
    }
}

void ImageScreenPicker::finish() {
    disconnect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
               &ImageScreenPicker::applicationStateChanged);
    if (captured_) {
        desktop_->release();
        captured_ = false;
    }
    if (magnifier_) {
        magnifier_->releaseKeyboard();
        magnifier_->releaseMouse();
        magnifier_->hide();
        magnifier_->deleteLater();
        magnifier_ = nullptr;
    }
    image_ = {};
    shown_.reset();
    hoveredColour_.reset();
    running_ = false;
    // The keys go back where they were: to the main window, if the pick started there.
    if (window_ && windowWasActive_) {
        window_->activateWindow();
    }
    window_ = nullptr;
}

} // namespace ui
