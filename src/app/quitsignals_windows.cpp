#include "app/quitsignals.h"

// Windows ends a windowed program by closing its windows (and by the session's end, which Qt
// reports as a commit-data request): there are no signals to turn into a request.
void installQuitSignals(QObject *, std::function<void()>) {}
