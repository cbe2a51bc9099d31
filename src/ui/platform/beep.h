#pragma once
// The system beep, behind a hook that tests replace with a counter.

#include <cstddef>
#include <functional>

namespace ui {

void beep();
// The beeps of `times` refused characters at once (one pasted text): a test's hook hears each,
// and the system bell is rung once, as bells rung together sound as one; ringing it for each of
// a long text's characters would hold the window for seconds.
void beep(std::size_t times);

// Replaces what beep() does; an empty function restores the system beep.
void setBeepHook(std::function<void()> hook);

} // namespace ui
