#pragma once

// OpenLink hands one of the program's two fixed items (see links.h) to the shell, which opens
// it with the user's browser or mail program.

#include "shell/bindings.h"

#include <string_view>

namespace shell {

// Calls the shell routine through the caller's binding with the owner's handle, no verb,
// the item in the ANSI code page, no parameters, the directory "C:\" and show command 1
// (SW_SHOWNORMAL). The shell's result is dropped: a link that cannot be opened shows nothing.
void OpenLink(Binding binding, WindowHandle owner, std::u16string_view item);

} // namespace shell
