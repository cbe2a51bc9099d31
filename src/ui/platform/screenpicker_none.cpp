// Where the program knows no way to read the screen yet: every pick says so.
#include "ui/platform/screenpicker.h"

namespace ui {

namespace {

class NoScreenPicker final : public ScreenPicker {
public:
    using ScreenPicker::ScreenPicker;
    void start(QWidget *) override {
        emit unavailable("This desktop offers no screen colour picker.");
    }
    bool running() const override { return false; }
};

} // namespace

std::unique_ptr<ScreenPicker> nativeScreenPicker(QObject *parent) {
    return std::make_unique<NoScreenPicker>(parent);
}

} // namespace ui
