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

void beep(std::size_t times) {
    if (beepHook()) {
        for (; times > 0; --times) {
            beepHook()();
        }
    } else if (times > 0) {
        QApplication::beep();
    }
}

void setBeepHook(std::function<void()> hook) {
    beepHook() = std::move(hook);
}

} // namespace ui
