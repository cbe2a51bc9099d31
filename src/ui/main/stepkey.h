#pragma once
// The step box's rule for one typed character: only the digits 1 to 8 are taken; any other
// character, control characters included, is refused and resets the step to 8.

#include <cstdint>

namespace ui {

struct StepKey {
    bool accepted;     // the character goes on into the (emptied) box
    char keyCharacter; // the character the step is read from
    std::int16_t step() const { return std::int16_t(keyCharacter - '0'); }
};

inline constexpr char resetStepText[] = "8";

constexpr StepKey stepKey(int code) {
    if (code >= '1' && code <= '8') {
        return {true, char(code)};
    }
    return {false, resetStepText[0]};
}

} // namespace ui
