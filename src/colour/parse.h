#pragma once
// Reading a colour that the user pastes: the forms a style sheet writes a colour in.

#include "colour/hex.h"

#include <optional>
#include <string_view>

namespace colour {

// The one colour that `text` names, with blanks around it ignored and letters in either case:
//   - six hex digits, with or without "#": "ED86C7", "#ed86c7";
//   - three hex digits with "#", each digit doubled: "#E8C" is EE88CC;
//   - "rgb(R, G, B)" with R, G and B whole numbers 0 to 255, blanks around each allowed.
// Nothing for any other text: empty, more than one colour, a number out of range, a fraction.
std::optional<Rgb> parseColour(std::string_view text);

} // namespace colour
