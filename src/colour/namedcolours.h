#pragma once
// The named colours of CSS Color 4, which a style sheet may write in place of a hex text.

#include "colour/hex.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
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

// The named colour nearest a colour by ΔEOK (the distance in OKLab), the first in the list where
// two are as near (aqua before cyan), and whether it is the colour itself.
struct NearestName {
    std::string_view name;
    bool exact = false;
    double distance = 0;
};
NearestName nearestNamedColour(Rgb colour);

// The nearest name as the tooltip writes it: "= hotpink" for FF69B4, "≈ violet" for ED86C7.
std::string nearestNameText(Rgb colour);

} // namespace colour
