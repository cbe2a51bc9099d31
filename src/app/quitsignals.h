#pragma once
// Asks the program to end the normal way when the system tells it to: on Linux and macOS the
// signals SIGTERM, SIGINT and SIGHUP (a kill, Ctrl+C in a terminal, the terminal closing).
// The request arrives on the user-interface thread, where the main window closes as usual and
// so writes what it remembers.

#include <QObject>

#include <functional>

// Installs the handlers; `quit` runs on the user-interface thread at each request.
void installQuitSignals(QObject *context, std::function<void()> quit);
