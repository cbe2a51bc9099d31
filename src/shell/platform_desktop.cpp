// Linux and macOS: there is no shell32, so the binding gets a routine of our own with the
// shell routine's six parameters. It hands the item to the desktop's opener, which starts
// the user's browser or mail program.

#include "shell/platform.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace shell::platform {

namespace {

#if defined(Q_OS_MACOS)
constexpr char opener[] = "open";
#else
constexpr char opener[] = "xdg-open";
#endif

// The shell's numbers: above 32 means the item was handed on; 2 means nothing was found.
constexpr std::int32_t started = 33;
constexpr std::int32_t notFound = 2;

// The opener takes only the item: the owner window, verb, parameters, directory and show
// command have no meaning for it. The item goes to it as one argument, with no shell between.
std::int32_t openWithDesktop(WindowHandle /*window*/, const char * /*verb*/, const char *file,
                             const char * /*parameters*/, const char * /*directory*/,
                             int /*showCommand*/) {
    if (file == nullptr)
        return notFound;
    // Looked up on PATH at every call, so a click after the opener is installed finds it.
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(opener));
    if (program.isEmpty())
        return notFound;
    const QStringList arguments{QString::fromLocal8Bit(file)};
    return QProcess::startDetached(program, arguments) ? started : notFound;
}

} // namespace

ShellRoutine resolveShellRoutine(const char * /*library*/, const char * /*entry*/) {
    // Our routine stands in for the one entry the program asks for.
    return &openWithDesktop;
}

std::string toAnsi(std::u16string_view text) {
    // The local 8-bit encoding, which is UTF-8 on Linux and macOS.
    const QByteArray bytes =
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace shell::platform
