// Fuzz target: arbitrary bytes as a pasted colour, through the reader and the note the program
// tells about it.
//
// It stops the run (a trap, which libFuzzer and the replay both report) where a reading is not
// what it says it is: a colour whose channels leave 0..255, a translucent colour whose alpha is
// not below 1, a colour whose copies (hex, rgb(), hsl(), oklch()) do not read back as it, a note
// that is missing or says something for an opaque colour inside sRGB, or a reading of the same
// text that comes out otherwise the second time.

#include "colour/hex.h"
#include "colour/namedcolours.h"
#include "colour/parse.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool inRange(colour::Rgb c) {
    const auto channel = [](int v) { return v >= colour::channelMin && v <= colour::channelMax; };
    return channel(c.red) && channel(c.green) && channel(c.blue);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    using Kind = colour::PastedColour::Kind;
    const colour::PastedColour pasted = colour::readPastedColour(text);
    const std::string note = colour::pastedColourNote(pasted, text);
    const colour::PastedColour again = colour::readPastedColour(text);
    require(again.kind == pasted.kind && again.colour == pasted.colour &&
            again.outsideSrgb == pasted.outsideSrgb && again.written == pasted.written);
    require(colour::parseColour(text) ==
            (pasted.kind == Kind::Colour ? std::optional(pasted.colour) : std::nullopt));
    switch (pasted.kind) {
    case Kind::Colour:
        require(inRange(pasted.colour));
        require(note.empty() != pasted.outsideSrgb);
        for (const auto form : {colour::styleHexText, colour::styleRgbText, colour::styleHslText,
                                colour::styleOklchText}) {
            require(colour::parseColour(form(pasted.colour)) == pasted.colour);
        }
        require(!colour::nearestNameText(pasted.colour).empty());
        break;
    case Kind::Translucent:
        require(inRange(pasted.colour));
        require(pasted.alpha >= 0 && pasted.alpha < 1);
        require(note.find(" has transparency (alpha ") != std::string::npos);
        break;
    case Kind::NotAColour:
        require(note.starts_with("Not a colour: '"));
        break;
    }
    return 0;
}
