#include "ui/platform/screenimagepicker.h"

#include "ui/platform/fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// A menu that started the pick has only just been hidden, and the windows beneath it repaint
// in the next turns of the event loop: the screen is read once they have.
constexpr int settleMs = 50;

// Where the screen tells no refresh rate.
constexpr double defaultRefreshRate = 60;

// The magnifier: the enlarged pixels in a one-pixel frame, and under them a strip of two lines:
// the hex text of the colour a pick takes, and how to take and copy it at once.
constexpr int frameWidth = 1;
constexpr int cellsSide = magnifierSpan * magnifierZoom;
constexpr int lineHeight = 14;
constexpr int textHeight = 2 * lineHeight + 4;
const QString copyHint = QStringLiteral("Shift: take and copy");

} // namespace

// A small window beside the pointer. It hands every pointer and key event of the pick to the
// picker, and paints what the picker gives it. It follows the pointer at the screen's pace, so
// what does not change between frames is made once: the frame, the strip and its second line
// (the backdrop), and the hex line until the colour changes; the pixels are enlarged by hand, one
// square of whole device pixels each, and every frame is three unscaled copies and the mark.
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
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFont(arialFont());
        // As wide as the cells, or as the second line where the font makes it wider.
        const int stripWidth =
            std::max(cellsSide, QFontMetrics(font()).horizontalAdvance(copyHint) + 6);
        setFixedSize(stripWidth + 2 * frameWidth, cellsSide + 2 * frameWidth + textHeight);
        cells_ = QRect((width() - cellsSide) / 2, frameWidth, cellsSide, cellsSide);
        strip_ = QRect(frameWidth, cells_.bottom() + 1, stripWidth, textHeight);
    }

    // The pixels of `image` around `centre`, the square of `side` sampled, and its colour.
    void showPixels(const ScreenImage &image, QPoint centre, int side,
                    std::optional<colour::Rgb> colour) {
        enlarge(image, centre);
        side_ = side;
        if (colour != colour_ || hexLine_.isNull()) {
            colour_ = colour;
            hexLine_ = QImage();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        const qreal ratio = devicePixelRatioF();
        if (backdrop_.isNull() || backdrop_.devicePixelRatio() != ratio) {
            makeBackdrop(ratio);
        }
        if (hexLine_.isNull() || hexLine_.devicePixelRatio() != ratio) {
            makeHexLine(ratio);
        }
        QPainter painter(this);
        painter.drawImage(0, 0, backdrop_);
        painter.drawImage(cells_.topLeft(), enlarged_);
        painter.drawImage(strip_.topLeft(), hexLine_);
        // The square that a pick takes, in black and white, so that it shows on any colour.
        const int first = magnifierReach - side_ / 2;
        const QRect square(cells_.left() + first * magnifierZoom,
                           cells_.top() + first * magnifierZoom, side_ * magnifierZoom,
                           side_ * magnifierZoom);
        painter.setPen(Qt::black);
        painter.drawRect(square.adjusted(-2, -2, 1, 1));
        painter.setPen(Qt::white);
        painter.drawRect(square.adjusted(-1, -1, 0, 0));
    }
    void mouseMoveEvent(QMouseEvent *) override { picker_.pointerMoved(); }
    void mousePressEvent(QMouseEvent *event) override { pressed_ |= event->button(); }
    void mouseReleaseEvent(QMouseEvent *event) override {
        // Only a click of the pick's own: a button already held when it started does not end it.
        if (pressed_.testFlag(event->button())) {
            pressed_ &= ~event->button();
            picker_.buttonReleased(event->button(), event->modifiers());
        }
    }
    void keyPressEvent(QKeyEvent *event) override {
        picker_.keyPressed(event->key(), event->modifiers());
    }

private:
    // The cells in the magnifier's device pixels: each of the device pixels around the centre
    // a square of whole pixels, those beyond the image dark grey. Written row by row into an
    // image of the window's own scale, so that painting it is a copy, not a scaling.
    void enlarge(const ScreenImage &image, QPoint centre) {
        const qreal ratio = devicePixelRatioF();
        const int side = std::max(1, int(std::lround(cellsSide * ratio)));
        if (enlarged_.width() != side) {
            enlarged_ = QImage(side, side, QImage::Format_RGB32);
            enlarged_.setDevicePixelRatio(ratio);
        }
        const QPoint corner = centre - QPoint(magnifierReach, magnifierReach) - image.origin;
        const QRect within = image.pixels.rect();
        QRgb row[magnifierSpan];
        for (int cy = 0, y = 0; cy < magnifierSpan; ++cy) {
            const int sy = corner.y() + cy;
            for (int cx = 0; cx < magnifierSpan; ++cx) {
                const QPoint at(corner.x() + cx, sy);
                row[cx] = within.contains(at) ? image.pixels.pixel(at) | 0xFF000000u
                                              : qRgb(0x80, 0x80, 0x80);
            }
            // The device rows that this cell row covers.
            const int untilY = (cy + 1) * side / magnifierSpan;
            for (; y < untilY; ++y) {
                auto *line = reinterpret_cast<QRgb *>(enlarged_.scanLine(y));
                for (int x = 0; x < side; ++x) {
                    line[x] = row[x * magnifierSpan / side];
                }
            }
        }
    }
    void makeBackdrop(qreal ratio) {
        backdrop_ = QImage(size() * ratio, QImage::Format_RGB32);
        backdrop_.setDevicePixelRatio(ratio);
        backdrop_.fill(Qt::black);
        QPainter painter(&backdrop_);
        painter.fillRect(strip_, Qt::white);
        painter.setPen(Qt::black);
        painter.setFont(font());
        painter.drawText(strip_.adjusted(0, lineHeight + 2, 0, -2), Qt::AlignCenter, copyHint);
    }
    void makeHexLine(qreal ratio) {
        const QSize size(strip_.width(), lineHeight + 2);
        hexLine_ = QImage(size * ratio, QImage::Format_RGB32);
        hexLine_.setDevicePixelRatio(ratio);
        hexLine_.fill(Qt::white);
        if (colour_) {
            QPainter painter(&hexLine_);
            painter.setPen(Qt::black);
            painter.setFont(font());
            painter.drawText(QRect(QPoint(0, 2), QSize(size.width(), lineHeight)), Qt::AlignCenter,
                             QString::fromStdString(colour::colourHexText(*colour_)));
        }
    }

    ImageScreenPicker &picker_;
    QRect cells_, strip_;
    QImage backdrop_, enlarged_, hexLine_;
    int side_ = 1;
    std::optional<colour::Rgb> colour_;
    Qt::MouseButtons pressed_;
};

ImageScreenPicker::ImageScreenPicker(std::unique_ptr<PickDesktop> desktop, QObject *parent)
    : ScreenPicker(parent), desktop_(std::move(desktop)) {
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, &ImageScreenPicker::frameDue);
}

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
    activeWindow_ = QApplication::activeWindow();
    // Every pick starts from one pixel: the program keeps nothing of the last one.
    areaSide_ = pickAreaSides.front();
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
    // One frame of the screen the magnifier stands on.
    const double rate = magnifier_->screen() ? magnifier_->screen()->refreshRate() : 0;
    frames_.setInterval(int(std::ceil(1000 / (rate >= 1 ? rate : defaultRefreshRate))));
    // The first colour under the pointer, told now that the pick holds it.
    shown_.reset();
    followPointer();
}

void ImageScreenPicker::pointerMoved() {
    // Only noted: the pointer is read and shown once a frame, at once where the last frame
    // was still.
    moved_ = true;
    if (!frames_.isActive()) {
        frameDue();
        frames_.start();
    }
}

void ImageScreenPicker::frameDue() {
    if (!moved_) {
        frames_.stop();
        return;
    }
    moved_ = false;
    followPointer();
}

void ImageScreenPicker::followPointer() {
    if (const auto pointer = desktop_->pointer()) {
        follow(*pointer);
    }
}

void ImageScreenPicker::follow(QPoint device) {
    if (shown_ == device && shownSide_ == areaSide_) {
        return;
    }
    shown_ = device;
    shownSide_ = areaSide_;
    const auto colour = image_.colourAround(device, areaSide_);
    magnifier_->showPixels(image_, device, areaSide_, colour);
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
    case PickKey::Grow:
    case PickKey::Shrink:
        areaSide_ = steppedAreaSide(areaSide_, pick.action == PickKey::Grow);
        follow(desktop_->pointer().value_or(shown_.value_or(QPoint())));
        break;
    case PickKey::Pick:
        pickAt(desktop_->pointer(), pick.copy);
        break;
    case PickKey::Cancel:
        cancel();
        break;
    case PickKey::Close: {
        // The pick ends first, as Escape ends it, so that closing stores the colour as it was.
        const QPointer<QWidget> window = activeWindow_;
        cancel();
        if (window) {
            window->close();
        }
        break;
    }
    case PickKey::Nothing:
        break;
    }
}

void ImageScreenPicker::buttonReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (button == Qt::LeftButton) {
        pickAt(desktop_->pointer(), modifiers.testFlag(Qt::ShiftModifier));
    } else if (button == Qt::RightButton) {
        cancel();
    }
}

void ImageScreenPicker::pickAt(std::optional<QPoint> device, bool copy) {
    // The square around the pointer's hot spot now; where the window system cannot tell, the
    // one the magnifier shows.
    const auto colour = image_.colourAround(device.value_or(shown_.value_or(QPoint())), areaSide_);
    if (!colour) {
        cancel();
        return;
    }
    finish();
    emit picked(*colour, copy);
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
    frames_.stop();
    moved_ = false;
    image_ = {};
    shown_.reset();
    hoveredColour_.reset();
    running_ = false;
    // The keys go back where they were: to the main window, if the pick started there.
    if (window_ && windowWasActive_) {
        window_->activateWindow();
    }
    window_ = nullptr;
    activeWindow_ = nullptr;
}

} // namespace ui
