#pragma once
// The main window's form-level state as plain values: what start-up leaves in the window before
// its first redraw, worked out from the stored entries, and how the channel choice is handed to
// the chart. The window only moves these values into its controls.

#include "settings/startup.h"

#include <cstdint>
#include <optional>
#include <string>

namespace state {

// What start-up leaves in the window. A default-made one holds the start-up defaults, which a
// missing or unusable entry leaves in force.
struct StartupState {
    std::optional<double> top, left; // stored edges, in twips; none: the window stays centred
    int red = 0, green = 0, blue = 0;
    double channelChoice = 1;
    int selectedOption = 1; // which of Option1, Option2, Option3 is selected
    std::string stepText = "8";
    std::int16_t chartStep = 8;
    friend bool operator==(const StartupState &, const StartupState &) = default;
};

// The defaults with every usable stored entry applied. The channel choice takes any stored
// number; three separate tests then select the option of 1, 2 or 3, and any other number
// selects none, so "&Red" stays selected.
StartupState startupState(const settings::StartupValues &stored);

// The channel choice as the chart takes it: the nearest integer, a half to the even neighbour.
// Start-up takes no number that has none; 0 (no channel) for one all the same.
std::int16_t channelAsInteger(double channelChoice);

} // namespace state
