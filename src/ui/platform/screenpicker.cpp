#include "ui/platform/screenpicker.h"

#include <utility>

namespace ui {

// The way of each window system: screenpicker_x11.cpp (X11, and the portal where X is XWayland
// or the program runs on Wayland) or screenpicker_windows.cpp.
std::unique_ptr<ScreenPicker> nativeScreenPicker(QObject *parent);

namespace {

std::function<std::unique_ptr<ScreenPicker>(QObject *)> &factoryForTests() {
    static std::function<std::unique_ptr<ScreenPicker>(QObject *)> factory;
    return factory;
}

} // namespace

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
