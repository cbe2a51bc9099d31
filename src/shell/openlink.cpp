#include "shell/openlink.h"

#include "shell/platform.h"

#include <string>

namespace shell {

namespace {
constexpr int showNormal = 1; // SW_SHOWNORMAL
}

void OpenLink(Binding binding, WindowHandle owner, std::u16string_view item) {
    // Temporary ANSI copies, released when the call returns.
    const std::string file = platform::toAnsi(item);
    const std::string directory = platform::toAnsi(u"C:\\");
    callThroughBinding(binding, owner, nullptr, file.c_str(), nullptr, directory.c_str(),
                       showNormal);
}

} // namespace shell
