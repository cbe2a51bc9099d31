#pragma once
// The program's own pick, over an image of the screen: X11's and Windows' way. When the pick
// starts it takes an image of every screen in device pixels and reads every colour from it, so
// that the chart's preview, painted while the pick runs, is never read back. A magnifier beside
// the pointer, a window of the program that is not in the image, shows the pixels around the
// pointer enlarged and holds the pointer and the keyboard until the pick ends. The pointer moves
// far more often than the screen shows a frame: the magnifier and the preview follow it at most
// once a frame of the screen. What differs between window systems is behind PickDesktop.

#include "ui/platform/screenimage.h"
#include "ui/platform/screenpicker.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

namespace ui {

class Magnifier;

// What a pick needs of the window system.
class PickDesktop {
public:
    virtual ~PickDesktop() = default;

    // An image of every screen as it stands now (takeScreenImage() where Qt can read the
    // screen); a null image where it cannot be read.
    virtual ScreenImage takeImage() = 0;
    // The pointer's hot spot in device pixels; none where the window system cannot tell.
    virtual std::optional<QPoint> pointer() const = 0;
    // Moves the pointer, as the window system moves it.
    virtual void warpPointer(QPoint device) = 0;
    // Makes every pointer and key event of the pick reach `receiver`, a shown window of the
    // program that Qt already routes them to within the program, and shows whatever else the
    // window system needs for that; `image` is what the screens showed, `window` the program's
    // main window. Returns the reason where it cannot, in one sentence.
    virtual std::optional<QString> capture(QWidget *receiver, const ScreenImage &image,
                                           QWidget *window) = 0;
    // Gives the pointer and the keyboard back and takes away what capture() showed.
    virtual void release() = 0;
};

class ImageScreenPicker final : public ScreenPicker {
    Q_OBJECT
public:
    ImageScreenPicker(std::unique_ptr<PickDesktop> desktop, QObject *parent);
    ~ImageScreenPicker() override;

    void start(QWidget *window) override;
    bool running() const override { return running_; }

    // The magnifier while a pick shows it.
    QWidget *magnifier() const;

    // What the magnifier hands on.
    void pointerMoved();
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void buttonReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    // The side of the square the pick samples, in device pixels.
    int areaSide() const { return areaSide_; }

private:
    void begin();
    void frameDue();
    void followPointer();
    void follow(QPoint device);
    void finish();
    void pickAt(std::optional<QPoint> device, bool copy);
    void cancel();
    void applicationStateChanged(Qt::ApplicationState state);

    std::unique_ptr<PickDesktop> desktop_;
    bool running_ = false;
    bool captured_ = false;
    QPointer<QWidget> window_;
    bool windowWasActive_ = false;
    // The window that Alt+F4 closes: the one active when the pick began.
    QPointer<QWidget> activeWindow_;
    ScreenImage image_;
    int areaSide_ = pickAreaSides.front();
    // The point and the side the magnifier shows.
    std::optional<QPoint> shown_;
    int shownSide_ = 0;
    // Runs while the pointer moves, once a frame of the screen: a move seen since the last
    // frame is shown at the next, and a move after a still frame at once.
    QTimer frames_;
    bool moved_ = false;
    std::optional<colour::Rgb> hoveredColour_;
    Magnifier *magnifier_ = nullptr;
};

} // namespace ui
