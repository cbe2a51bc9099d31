// Which way picks on this desktop, told by what the program runs on, not by the environment (a
// test's X server started inside a Wayland session inherits WAYLAND_DISPLAY): natively on
// Wayland, or on an X server that is XWayland (it names its outputs XWAYLAND<n>), the portal;
// on any other X server, the program itself.
#include "ui/platform/screenpicker_portal.h"
#include "ui/platform/screenpicker_x11.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

namespace {

bool onXWayland() {
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->name().startsWith("XWAYLAND")) {
            return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<ScreenPicker> nativeScreenPicker(QObject *parent) {
    const QString platform = QGuiApplication::platformName();
    if (platform == "wayland" || (platform == "xcb" && onXWayland())) {
        return portalScreenPicker(parent);
    }
    return x11ScreenPicker(parent);
}

} // namespace ui
