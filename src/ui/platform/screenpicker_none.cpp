// Where the program knows no way to read the screen yet: every pick says so.
#include "ui/platform/screenpicker.h"

namespace ui {

std::unique_ptr<ScreenPicker> nativeScreenPicker(QObject *parent) {
    return unavailableScreenPicker(parent, "This desktop offers no screen colour picker.");
}

} // namespace ui
