#include "app/nodisplay.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler passedOnTo = nullptr;

// The variables that chose the display, as the user set them.
QByteArray displayNamed() {
    QByteArray named;
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            named += ' ';
            named += name;
            named += '=';
            named += qgetenv(name);
        }
    }
    return named.isEmpty() ? QByteArrayLiteral(": neither DISPLAY nor WAYLAND_DISPLAY is set")
                           : ":" + named;
}

// Qt gives up with a fatal message once no platform plugin could be started. A plugin that is
// not installed at all is a broken installation, and Qt's line for it says which one; otherwise
// a plugin was found and could not reach its display.
[[noreturn]] void endWithoutDisplay() {
    QByteArray line;
    for (const HeldMessage &message : held) {
        if (message.text.startsWith(QLatin1String("Could not find the Qt platform plugin"))) {
            line = message.text.section(QLatin1Char('\n'), 0, 0).toUtf8();
        }
    }
    if (line.isEmpty()) {
        line = "no display could be opened" + displayNamed();
    }
    // Written whole with fputs: printf's forms would be the program's one call that
    // _FORTIFY_SOURCE checks at run time (data/lintian-overrides says why there is none).
    std::fputs(("morvane-rgb: " + line + '\n').constData(), stderr);
    std::fflush(stderr);
    // Nothing has been made that needs ending: no window, no settings read.
    std::_Exit(1);
}

void hold(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    const std::lock_guard lock(heldLock);
    if (type == QtFatalMsg) {
        endWithoutDisplay();
    }
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

void holdMessagesWhileConnecting() {
    passedOnTo = qInstallMessageHandler(hold);
}

void passOnHeldMessages() {
    qInstallMessageHandler(passedOnTo);
    const std::lock_guard lock(heldLock);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file.constData(), message.line,
                                         message.function.constData(),
                                         message.category.constData());
        passedOnTo(message.type, context, message.text);
    }
    held.clear();
}
