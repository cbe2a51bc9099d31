#pragma once
// The step box's rule: only the digits 1 to 8 are taken; any other character, control
// characters included, is refused and resets the step to 8.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace state {

struct StepKey {
    bool accepted;     // the character goes on into the (emptied) box
    char keyCharacter; // the character the step is read from
    std::int16_t step() const { return std::int16_t(keyCharacter - '0'); }
};

inline constexpr char resetStepText[] = "8";

// One typed character.
constexpr StepKey stepKey(int code) {
    if (code >= '1' && code <= '8') {
        return {true, char(code)};
    }
    return {false, resetStepText[0]};
}

// A text that reaches the box in any way other than a typed key (pasted, dropped, the X11
// selection put in by a middle click, sent by the desktop's accessibility interface) is taken as
// its characters typed one after another: the last one decides what the box holds and the step,
// exactly as typing them would leave it, and each refused one among them beeps, as its key
// would. The entry takes the text a character at a time, so that a long text need not be held.
struct StepTextEntry {
    StepKey key = stepKey(0);
    std::size_t characters = 0;
    std::size_t refused = 0; // the beeps

    constexpr void add(char32_t c) {
        key = stepKey(c <= 0x7F ? int(c) : 0);
        ++characters;
        refused += key.accepted ? 0 : 1;
    }
};

// `text` holds at least one character.
constexpr StepTextEntry stepEntryForText(std::u32string_view text) {
    StepTextEntry entry;
    for (char32_t c : text) {
        entry.add(c);
    }
    return entry;
}

} // namespace state
