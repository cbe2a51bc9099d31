#include "ui/platform/screenpicker_x11.h"

namespace ui {

namespace {

class NoX11Picker final : public ScreenPicker {
public:
    using ScreenPicker::ScreenPicker;
    void start(QWidget *) override {
        emit unavailable("This desktop offers no screen colour picker.");
    }
    bool running() const override { return false; }
};

} // namespace

std::unique_ptr<ScreenPicker> x11ScreenPicker(QObject *parent) {
    return std::make_unique<NoX11Picker>(parent);
}

} // namespace ui
