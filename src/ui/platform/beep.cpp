#include "ui/platform/beep.h"

#include <QApplication>

namespace ui {
namespace {
std::function<void()> &beepHook() {
    static std::function<void()> hook;
    return hook;
}
} // namespace

void beep() {
    if (beepHook()) {
        beepHook()();
    } else {
        QApplication::beep();
    }
}

void setBeepHook(std::function<void()> hook) {
    beepHook() = std::move(hook);
}

} // namespace ui
