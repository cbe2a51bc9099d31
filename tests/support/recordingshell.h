#pragma once
// A recording shell routine behind the binding table: what each link click handed to the shell.

#include "shell/bindings.h"

#include <QList>
#include <QString>

namespace testsupport {

struct ShellCall {
    shell::WindowHandle window;
    QString file;
};

inline QList<ShellCall> &shellCalls() {
    static QList<ShellCall> calls;
    return calls;
}

inline std::int32_t recordShellCall(shell::WindowHandle window, const char *, const char *file,
                                    const char *, const char *, int) {
    shellCalls().append({window, QString::fromLocal8Bit(file)});
    return 42;
}

inline int &shellLookups() {
    static int lookups = 0;
    return lookups;
}

inline shell::ShellRoutine resolveToRecorder(const char *, const char *) {
    ++shellLookups();
    return &recordShellCall;
}

// Puts the recorder behind both bindings, emptied, for one test.
class RecordingShell {
public:
    RecordingShell() {
        shellCalls().clear();
        shellLookups() = 0;
        shell::setResolverForTesting(&resolveToRecorder);
        shell::resetBindingsForTesting();
    }
    ~RecordingShell() {
        shell::setResolverForTesting(nullptr);
        shell::resetBindingsForTesting();
    }
    const QList<ShellCall> &calls() const { return shellCalls(); }
    // How often a binding looked the routine up.
    int lookups() const { return shellLookups(); }
};

} // namespace testsupport
