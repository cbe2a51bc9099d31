// Windows and macOS: Qt knows a window's frame from its style as soon as the native window
// exists, and the program places its windows itself.
#include "ui/platform/windowplacement.h"

namespace ui {

std::unique_ptr<WindowPlacement> platformPlacement() {
    return qtPlacement();
}

} // namespace ui
