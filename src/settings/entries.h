#pragma once
// Where the program keeps what it remembers between runs: seven text entries under one
// application name and one section of the user's settings store. The entries themselves, one
// row each, are state::storedEntries (state/entries.h).

#include <string_view>

namespace settings {

inline constexpr std::string_view applicationName = "Morvane RGB";
inline constexpr std::string_view section = "startup";

// The text asked for when an entry is missing.
inline constexpr std::string_view defaultText = "?";

// An entry reading back as exactly "?" is missing, whether the store gave the default text or
// the user stored a "?" of their own; anything else, the empty text included, is present.
constexpr bool isMissing(std::string_view text) {
    return text == defaultText;
}

} // namespace settings
