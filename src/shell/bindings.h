#pragma once

// The program-wide table of shell bindings. Each window reaches the shell routine through
// its own binding; a binding's slot is empty when the program starts, is filled by looking
// the routine up by name at the first call through it, and then keeps it for the run.
// Standard C++ only; the table is touched from the user-interface thread alone.

#include <cstdint>

namespace shell {

// A native window handle (on Windows an HWND) as a number.
using WindowHandle = std::uintptr_t;

// The shell routine's six parameters, in order: owner window, verb, file, parameters,
// directory, show command. Its result follows the shell's rule: above 32 means started.
using ShellRoutine = std::int32_t (*)(WindowHandle window, const char *verb, const char *file,
                                      const char *parameters, const char *directory,
                                      int showCommand);

// The main window's binding first, the About window's second.
enum class Binding { MainWindow, AboutWindow };

// Calls the routine through `binding`, binding it first if its slot is empty. When the
// routine cannot be found nothing is called, the slot stays empty so that the next call
// looks again, and the result is 0.
std::int32_t callThroughBinding(Binding binding, WindowHandle window, const char *verb,
                                const char *file, const char *parameters, const char *directory,
                                int showCommand);

// Looks a routine up by library and entry name; null when there is none.
using Resolver = ShellRoutine (*)(const char *library, const char *entry);

// Tests only: replace the platform's resolver (null puts the platform's back) and empty
// both slots again, so that the next call through each binding looks the routine up.
void setResolverForTesting(Resolver resolver);
void resetBindingsForTesting();

} // namespace shell
