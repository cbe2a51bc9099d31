#pragma once
// The system beep, behind a hook that tests replace with a counter.

#include <functional>

namespace ui {

void beep();

// Replaces what beep() does; an empty function restores the system beep.
void setBeepHook(std::function<void()> hook);

} // namespace ui
