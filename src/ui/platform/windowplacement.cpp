#include "ui/platform/windowplacement.h"

#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

class QtPlacement final : public WindowPlacement {
public:
    bool knowsPosition() const override { return true; }
    QMargins frameBeforeShow(const QWidget &window) override {
        const std::unique_ptr<QWindow> standIn = frameStandIn(window);
        return standIn->frameMargins();
    }
};

class UnknownPlacement final : public WindowPlacement {
public:
    bool knowsPosition() const override { return false; }
    QMargins frameBeforeShow(const QWidget &) override { return {}; }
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

} // namespace ui
