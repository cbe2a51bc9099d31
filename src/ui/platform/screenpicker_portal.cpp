#include "ui/platform/screenpicker_portal.h"

namespace ui {

namespace {

class NoPortal final : public ScreenPicker {
public:
    using ScreenPicker::ScreenPicker;
    void start(QWidget *) override {
        emit unavailable("This desktop offers no screen colour picker.");
    }
    bool running() const override { return false; }
};

} // namespace

std::unique_ptr<ScreenPicker> portalScreenPicker(QObject *parent) {
    return std::make_unique<NoPortal>(parent);
}

} // namespace ui
