#pragma once
// The named colours of CSS Color 4, which a style sheet may write in place of a hex text.

#include "colour/hex.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace colour {

struct NamedColour {
    std::string_view name; // lower case, as the list writes it
    std::uint32_t hex;     // 0xRRGGBB: red in the high byte, as the hex text reads
};

// The 148 names, in alphabetical order, rebeccapurple among them. Some colours have two names:
// aqua and cyan, fuchsia and magenta, and every "gray" is also spelt "grey". "transparent" and
// "currentcolor" name no colour that one hex text can stand for, and are not among them.
std::span<const NamedColour> namedColours();

// The colour of a name in either case ("HotPink"); nothing for any other text.
std::optional<Rgb> namedColour(std::string_view name);

} // namespace colour
