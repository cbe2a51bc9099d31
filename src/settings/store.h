#pragma once
// The two operations the program needs of the user's settings store, always under the
// application name and section of entries.h. Texts are UTF-8.

#include <string>
#include <string_view>

namespace settings {

class Store {
public:
    virtual ~Store() = default;

    // The entry's stored text, or defaultText when the entry, its section or the whole store
    // does not exist or cannot be read. Reading never creates or changes anything.
    virtual std::string read(std::string_view key, std::string_view defaultText) = 0;

    // Stores text as the entry's value, replacing any earlier one. The program does not look at
    // the outcome: a write that fails is dropped.
    virtual void write(std::string_view key, std::string_view text) = 0;

    // Puts everything written so far into the store, for a store that gathers its writes; one
    // that writes at once has nothing left to do.
    virtual void sync() {}
};

} // namespace settings
