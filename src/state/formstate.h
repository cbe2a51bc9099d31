#pragma once
// The main window's state as plain values: what start-up leaves in the window before its first
// redraw and what closing writes back, which option shows the channel choice, and how the choice
// is handed to the chart. The window only moves these values into and out of its controls.

#include <cstdint>
#include <optional>
#include <string>

namespace state {

// The range box: its text, and the step the chart takes, which the box's text gives when a
// digit is typed or a usable text is stored, and which editing without typing leaves as it was.
struct StepBox {
    std::string text;
    std::int16_t chartStep = 0;
    friend bool operator==(const StepBox &, const StepBox &) = default;
};

// Start-up's defaults are those of the stored entries' table (startupDefaults(), entries.h).
struct FormState {
    // The window's edges in twips. At start-up none where no usable one is stored: the window
    // stays where start-up centred it. Closing always knows where the window stands.
    std::optional<double> top, left;
    int red = 0, green = 0, blue = 0; // the bars' values, 0..255
    // ChannelChoice: 1 red, 2 green, 3 blue; a stored one may be any number that the chart can
    // be handed as an integer, a fraction included.
    double channelChoice = 0;
    StepBox stepBox;
    friend bool operator==(const FormState &, const FormState &) = default;
};

// Which of the options Option1, Option2, Option3 start-up selects for a channel choice: three
// separate tests for exactly 1, 2 and 3; any other number selects none, so that the option
// selected before ("&Red", the default) stays selected.
std::optional<int> optionFor(double channelChoice);

// The channel choice as the chart takes it: the nearest integer, a half to the even neighbour.
// Start-up takes no number that has none; 0 (no channel) for one all the same.
std::int16_t channelAsInteger(double channelChoice);

} // namespace state
