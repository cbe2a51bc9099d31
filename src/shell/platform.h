#pragma once

// What each operating system supplies to the shell links; exactly one of
// platform_windows.cpp and platform_desktop.cpp is built.

#include "shell/bindings.h"

#include <string>
#include <string_view>

namespace shell::platform {

// Finds the shell routine `entry` in `library`, loading the library for the rest of the run;
// null when either cannot be found.
ShellRoutine resolveShellRoutine(const char *library, const char *entry);

// The program's UTF-16 text in the system's ANSI code page (the local 8-bit encoding).
std::string toAnsi(std::u16string_view text);

} // namespace shell::platform
