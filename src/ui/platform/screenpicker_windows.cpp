// On Windows the program picks the colour itself (screenimagepicker.h). The pointer is read and
// moved in physical pixels, which are the device pixels of the screen image. Windows hands the
// program only the pointer's events over its own windows, so while a pick runs a frameless
// window above the others covers each screen, showing what the screen showed when the pick
// started; the cover leaves the main window's place open, so that the main window stays in
// view, live, with the colour under the pointer in its swatch and chart. Over the covers and
// the main window Qt hands every event to the magnifier, which holds them.
#include "ui/platform/screenimagepicker.h"

#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <windows.h>

#include <memory>
#include <vector>

namespace ui {

namespace {

// One screen as it stood at the start of the pick, exactly to the device pixel.
class Cover final : public QWidget {
public:
    Cover(const ScreenImage &image, const ScreenPlace &screen) {
        setObjectName("PickCover");
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                       Qt::WindowDoesNotAcceptFocus);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_QuitOnClose, false);
        setAttribute(Qt::WA_OpaquePaintEvent);
        pixels_ = image.pixels.copy(screen.device.translated(-image.origin));
        pixels_.setDevicePixelRatio(double(screen.device.width()) / screen.logical.width());
        setGeometry(screen.logical);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, pixels_); }

private:
    QImage pixels_;
};

class WindowsDesktop final : public PickDesktop {
public:
    ScreenImage takeImage() override { return takeScreenImage(); }

    std::optional<QPoint> pointer() const override {
        POINT at;
        if (!GetPhysicalCursorPos(&at)) {
            return std::nullopt;
        }
        return QPoint(at.x, at.y);
    }

    void warpPointer(QPoint device) override { SetPhysicalCursorPos(device.x(), device.y()); }

    std::optional<QString> capture(QWidget *receiver, const ScreenImage &image,
                                   QWidget *window) override {
        for (const ScreenPlace &screen : image.screens) {
            auto cover = std::make_unique<Cover>(image, screen);
            if (window && window->isVisible()) {
                const QRect open = window->frameGeometry().translated(-screen.logical.topLeft());
                cover->setMask(QRegion(cover->rect()).subtracted(open));
            }
            cover->show();
            covers_.push_back(cover.release());
        }
        // Above the covers, which came after it.
        receiver->raise();
        return std::nullopt;
    }

    // The pick may end in the middle of an event that came through a cover: each goes once
    // that event is done with.
    void release() override {
        for (Cover *cover : covers_) {
            cover->hide();
            cover->deleteLater();
        }
        covers_.clear();
    }

private:
    std::vector<Cover *> covers_;
};

} // namespace

std::unique_ptr<ScreenPicker> nativeScreenPicker(QObject *parent) {
    return std::make_unique<ImageScreenPicker>(std::make_unique<WindowsDesktop>(), parent);
}

} // namespace ui
