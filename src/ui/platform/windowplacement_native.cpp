// Windows and macOS: Qt knows a window's frame from its style as soon as the native window
// exists, and the program places its windows itself, in Qt's logical pixels.
#include "ui/platform/windowplacement.h"

namespace ui {

std::unique_ptr<WindowPlacement> platformPlacement() {
    return qtPlacement();
}

double placementRatio(const QWidget &) {
    return 1;
}

QPoint frameCorner(const QWidget &window) {
    return qtFrameCorner(window);
}

void setFrameCorner(QWidget &window, QPoint corner) {
    setQtFrameCorner(window, corner);
}

QRect placementArea(const QScreen &, const QRect &area) {
    return area;
}

} // namespace ui
