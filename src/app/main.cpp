// Morvane RGB: opens the main window; the program ends when it has closed.
#include "app/quitsignals.h"
#include "ui/fonts.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QSessionManager>

namespace {

// The program places its own windows (the remembered position, the About window beside the
// main window), which a Wayland compositor does not allow: on a Wayland session it asks for X11
// through XWayland where that is available, unless the user chose a platform.
void preferX11OnWayland() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

} // namespace

int main(int argc, char *argv[]) {
    preferX11OnWayland();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Morvane RGB");
    QGuiApplication::setDesktopFileName("example.morvane.MorvaneRGB");
    ui::installProductFonts();

    ui::Form1 form1;
    // However the run ends (a signal, the end of the desktop session), the main window closes
    // the normal way and so writes the settings.
    const auto closeMainWindow = [&form1] {
        if (form1.isVisible()) {
            form1.close();
        }
    };
    installQuitSignals(&app, closeMainWindow);
    // The session manager asks first, and the user may still cancel the logout: write the
    // settings now, and close only when the session really ends the program.
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &form1,
        [&form1](QSessionManager &) { form1.writeSettings(); }, Qt::DirectConnection);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form1, closeMainWindow);

    form1.show();
    // Without a window manager nothing else gives the new window the keyboard.
    form1.activateWindow();
    return QApplication::exec();
}
