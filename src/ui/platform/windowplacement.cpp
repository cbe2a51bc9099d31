#include "ui/platform/windowplacement.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

class QtPlacement final : public WindowPlacement {
public:
    bool knowsPosition() const override { return true; }
    FrameSize frameBeforeShow(const QWidget &window) override {
        const std::unique_ptr<QWindow> standIn = frameStandIn(window);
        return {.size = window.size().grownBy(standIn->frameMargins()), .known = true};
    }
    // The frame is known before showing.
    void whenFramed(QWidget &, std::function<void(QRect)>) override {}
};

class UnknownPlacement final : public WindowPlacement {
public:
    bool knowsPosition() const override { return false; }
    FrameSize frameBeforeShow(const QWidget &window) override { return {.size = window.size()}; }
    void whenFramed(QWidget &, std::function<void(QRect)>) override {}
};

} // namespace

std::unique_ptr<QWindow> frameStandIn(const QWidget &window) {
    auto standIn = std::make_unique<QWindow>(window.screen());
    standIn->setFlags(window.windowFlags());
    standIn->setTitle(window.windowTitle());
    standIn->resize(window.size());
    standIn->setMinimumSize(window.minimumSize());
    standIn->setMaximumSize(window.maximumSize());
    standIn->create();
    return standIn;
}

std::unique_ptr<WindowPlacement> qtPlacement() {
    return std::make_unique<QtPlacement>();
}

std::unique_ptr<WindowPlacement> unknownPlacement() {
    return std::make_unique<UnknownPlacement>();
}

bool windowsKnowTheirPlace() {
    return !QGuiApplication::platformName().startsWith("wayland");
}

// QWidget::pos() of a window is its frame's top-left corner; a minimized window still reports
// where it stood.
QPoint qtFrameCorner(const QWidget &window) {
    return window.pos();
}

void setQtFrameCorner(QWidget &window, QPoint corner) {
    window.move(corner);
}

} // namespace ui
