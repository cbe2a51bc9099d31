#include "shell/bindings.h"

#include "shell/platform.h"

#include <array>
#include <cstddef>

namespace shell {

namespace {

constexpr char shellLibrary[] = "shell32.dll";
constexpr char shellEntry[] = "ShellExecuteA";

// One slot per binding, indexed by Binding; all empty at start, never cleared during the run.
std::array<ShellRoutine, 2> slots{};

Resolver resolver = &platform::resolveShellRoutine;

} // namespace

std::int32_t callThroughBinding(Binding binding, WindowHandle window, const char *verb,
                                const char *file, const char *parameters, const char *directory,
                                int showCommand) {
    ShellRoutine &slot = slots[static_cast<std::size_t>(binding)];
    if (slot == nullptr) {
        slot = resolver(shellLibrary, shellEntry);
        if (slot == nullptr)
            return 0;
    }
    return slot(window, verb, file, parameters, directory, showCommand);
}

void setResolverForTesting(Resolver replacement) {
    resolver = replacement != nullptr ? replacement : &platform::resolveShellRoutine;
}

void resetBindingsForTesting() {
    slots.fill(nullptr);
}

} // namespace shell
