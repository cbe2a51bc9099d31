#include "ui/platform/screenpicker.h"

#include <utility>

namespace ui {

// The way of each window system: screenpicker_linux.cpp (the program's own pick on X11, the
// portal on Wayland and XWayland), screenpicker_windows.cpp, or screenpicker_none.cpp.
std::unique_ptr<ScreenPicker> nativeScreenPicker(QObject *parent);

namespace {

std::function<std::unique_ptr<ScreenPicker>(QObject *)> &factoryForTests() {
    static std::function<std::unique_ptr<ScreenPicker>(QObject *)> factory;
    return factory;
}

class UnavailableScreenPicker final : public ScreenPicker {
public:
    UnavailableScreenPicker(QObject *parent, QString why)
        : ScreenPicker(parent), why_(std::move(why)) {}
    void start(QWidget *) override { emit unavailable(why_); }
    bool running() const override { return false; }

private:
    QString why_;
};

} // namespace

std::unique_ptr<ScreenPicker> unavailableScreenPicker(QObject *parent, const QString &why) {
    return std::make_unique<UnavailableScreenPicker>(parent, why);
}

std::unique_ptr<ScreenPicker> platformScreenPicker(QObject *parent) {
    if (const auto &factory = factoryForTests()) {
        return factory(parent);
    }
    return nativeScreenPicker(parent);
}

void setScreenPickerFactory(std::function<std::unique_ptr<ScreenPicker>(QObject *)> factory) {
    factoryForTests() = std::move(factory);
}

} // namespace ui
