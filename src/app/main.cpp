// Morvane RGB: opens the main window; the program ends when it has closed.
#include "app/nodisplay.h"
#include "app/quitsignals.h"
#include "settings/entries.h"
#include "settings/qsettingsstore.h"
#include "ui/main/form1.h"
#include "ui/platform/fonts.h"

#include <QApplication>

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
    holdMessagesWhileConnecting();
    QApplication app(argc, argv);
    passOnHeldMessages();
    QApplication::setApplicationName(QString::fromUtf8(
        settings::applicationName.data(), qsizetype(settings::applicationName.size())));
    QGuiApplication::setDesktopFileName(MORVANE_APP_ID);
    ui::installProductFonts();

    ui::Form1 form1(std::make_unique<settings::QSettingsStore>(), ui::platformPlacement());
    // However the system asks the program to end (a signal, a console's close), the main window
    // closes the normal way and so writes the settings. The end of the desktop session is the
    // window's own concern.
    installQuitSignals(&app, [&form1] {
        if (form1.isVisible()) {
            form1.close();
        }
    });

    form1.show();
    // Without a window manager nothing else gives the new window the keyboard.
    form1.activateWindow();
    return QApplication::exec();
}
