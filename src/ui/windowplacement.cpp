#include "ui/windowplacement.h"

#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

class QtPlacement final : public WindowPlacement {
public:
    bool knowsPosition() const override { return true; }
    QMargins frameBeforeShow(QWidget &window) override {
        window.winId();
        return window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    }
};

class UnknownPlacement final : public WindowPlacement {
public:
    bool knowsPosition() const override { return false; }
    QMargins frameBeforeShow(QWidget &) override { return {}; }
};

} // namespace

std::unique_ptr<WindowPlacement> qtPlacement() {
    return std::make_unique<QtPlacement>();
}

std::unique_ptr<WindowPlacement> unknownPlacement() {
    return std::make_unique<UnknownPlacement>();
}

} // namespace ui
