#pragma once
// Start-up and closing as plain values: which of the seven entries start-up applies and what
// each gives, and the texts closing writes. The main window applies the values to its controls.

#include "settings/conversions.h"
#include "settings/entries.h"
#include "settings/store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

// The seven entries as read, "?" for each one that is missing.
struct StartupTexts {
    std::string top, left, red, green, blue, option, range;
    friend bool operator==(const StartupTexts &, const StartupTexts &) = default;
};

// Reads all seven entries, in the order of startupEntries, each with the default text "?".
StartupTexts readStartupTexts(Store &store);

// What start-up applies. An item left empty keeps its start-up default: the entry is missing, or
// its value cannot be used.
struct StartupValues {
    std::optional<double> top, left;      // window edges in twips, finite
    std::optional<int> red, green, blue;  // scroll bar values, 0..255
    std::optional<double> option;         // ChannelChoice; finite, may hold a fraction
    std::optional<std::string> rangeText; // the range box's text, exactly as stored
    std::optional<std::int16_t> step;     // ChartStep, 0..255 when it comes from the store
    friend bool operator==(const StartupValues &, const StartupValues &) = default;
};

// Applies the start-up rules to texts read:
//   - "top", "left": the text's number, unless it is not finite ("1e999").
//   - "red", "green", "blue": the text's integer, unless it has none or lies outside 0..255.
//   - "option": the text's number, unless it cannot be handed on as a 16-bit integer
//     (roundedInteger gives nothing). Any other number applies, 0 and 7 and 2.5 included.
//   - "range": the box always takes the text as stored; ChartStep takes the text's integer
//     unless it has none or lies outside 0..255, and then keeps its default.
// A present text with no leading number gives 0 in each of these, and that 0 applies.
StartupValues resolveStartup(const StartupTexts &texts);

// What closing writes back.
struct ClosingValues {
    double top = 0, left = 0; // window edges in twips
    int red = 0, green = 0, blue = 0;
    double option = 1;     // ChannelChoice
    std::string rangeText; // the range box's text, not ChartStep
};

// The seven entries, in the order start-up reads them and closing writes them: the key, where
// start-up keeps the text it reads, and the text closing writes from what the window has then
// (a number's text for the edges and the option, an integer's for the channels, the range box's
// text unchanged). The one statement of the entries: start-up, closing and their tests all go
// through it. Which texts start-up can use, and what each gives, is resolveStartup's.
struct StartupEntry {
    std::string_view key;
    std::string StartupTexts::*text;
    std::string (*written)(const ClosingValues &);
};

inline const std::array<StartupEntry, 7> startupEntries{{
    {key::top, &StartupTexts::top, [](const ClosingValues &v) { return numberText(v.top); }},
    {key::left, &StartupTexts::left, [](const ClosingValues &v) { return numberText(v.left); }},
    {key::red, &StartupTexts::red, [](const ClosingValues &v) { return integerText(v.red); }},
    {key::green, &StartupTexts::green, [](const ClosingValues &v) { return integerText(v.green); }},
    {key::blue, &StartupTexts::blue, [](const ClosingValues &v) { return integerText(v.blue); }},
    {key::option, &StartupTexts::option,
     [](const ClosingValues &v) { return numberText(v.option); }},
    {key::range, &StartupTexts::range, [](const ClosingValues &v) { return v.rangeText; }},
}};

// Writes the seven entries in the order of startupEntries, changed or not: the edges and the
// option as a number's text, the channels as an integer's text, the range text unchanged.
// Where the window system cannot tell where the window stands (a Wayland compositor places it),
// `asRead` holds the texts start-up read: its "top" and "left" are written back in place of the
// window's edges, so that a later run finds the place it had, and a missing one stays missing.
void writeClosing(Store &store, const ClosingValues &values, const StartupTexts *asRead = nullptr);

} // namespace settings
