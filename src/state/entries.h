#pragma once
// The seven remembered entries, one row each: its key, start-up's default, how start-up applies
// a stored text and where the value goes, and the text closing writes. Start-up, closing, their
// tests and the fuzz targets all walk this one table; adding an entry is one row here and its
// control in the window.

#include "settings/conversions.h"
#include "settings/entries.h"
#include "settings/store.h"
#include "state/formstate.h"

#include <map>
#include <string>
#include <string_view>
#include <tuple>

namespace state {

template <typename Value> struct StoredEntry {
    std::string_view key;
    // Where start-up puts the value and closing takes it from.
    Value FormState::*value;
    // Start-up's default, which a missing entry, or one whose text cannot be used, leaves.
    Value initial;
    // How start-up applies a present text (anything but "?") to the value; a text that cannot
    // be used leaves the value as it was.
    void (*apply)(const std::string &text, Value &value);
    // The text closing writes from the value.
    std::string (*written)(const Value &value);
    // Where the window system tells nothing of where the window stands (a Wayland compositor
    // places it), closing writes back the text start-up read, so that a later run finds the
    // place it had, and a missing one stays missing.
    bool asReadWithoutPosition = false;
};

// How start-up reads a present text:
//   - an edge takes the text's number, unless it is not finite ("1e999");
//   - a channel takes the text's integer, unless it has none or lies outside 0..255;
//   - the channel choice takes the text's number, unless it cannot be handed on as a 16-bit
//     integer; any other number applies, 0 and 7 and 2.5 included;
//   - the range box always takes the text as stored; ChartStep takes the text's integer unless
//     it has none or lies outside 0..255, and then keeps its default.
// A present text with no leading number gives 0 in each of these, and that 0 applies.
void applyEdge(const std::string &text, std::optional<double> &edge);
void applyChannel(const std::string &text, int &channel);
void applyChannelChoice(const std::string &text, double &channelChoice);
void applyStepBox(const std::string &text, StepBox &stepBox);

// The written forms: a number's text for the edges and the channel choice, an integer's text
// for the channels, the range box's text unchanged (not ChartStep).
inline std::string edgeText(const std::optional<double> &edge) {
    return settings::numberText(edge.value_or(0));
}
inline std::string channelText(const int &channel) {
    return settings::integerText(channel);
}
inline std::string channelChoiceText(const double &channelChoice) {
    return settings::numberText(channelChoice);
}
inline std::string stepBoxText(const StepBox &stepBox) {
    return stepBox.text;
}

// In the order start-up reads them and closing writes them.
inline const std::tuple storedEntries{
    StoredEntry<std::optional<double>>{.key = "top",
                                       .value = &FormState::top,
                                       .initial = std::nullopt,
                                       .apply = applyEdge,
                                       .written = edgeText,
                                       .asReadWithoutPosition = true},
    StoredEntry<std::optional<double>>{.key = "left",
                                       .value = &FormState::left,
                                       .initial = std::nullopt,
                                       .apply = applyEdge,
                                       .written = edgeText,
                                       .asReadWithoutPosition = true},
    StoredEntry<int>{.key = "red",
                     .value = &FormState::red,
                     .initial = 0,
                     .apply = applyChannel,
                     .written = channelText},
    StoredEntry<int>{.key = "green",
                     .value = &FormState::green,
                     .initial = 0,
                     .apply = applyChannel,
                     .written = channelText},
    StoredEntry<int>{.key = "blue",
                     .value = &FormState::blue,
                     .initial = 0,
                     .apply = applyChannel,
                     .written = channelText},
    StoredEntry<double>{.key = "option",
                        .value = &FormState::channelChoice,
                        .initial = 1,
                        .apply = applyChannelChoice,
                        .written = channelChoiceText},
    StoredEntry<StepBox>{.key = "range",
                         .value = &FormState::stepBox,
                         .initial = {.text = "8", .chartStep = 8},
                         .apply = applyStepBox,
                         .written = stepBoxText},
};

// Calls `visit` with each row of the table, in its order.
template <typename Visit> void forEachStoredEntry(Visit &&visit) {
    std::apply([&](const auto &...entry) { (visit(entry), ...); }, storedEntries);
}

// The entries' texts as start-up read them, by key; "?" for each one that is missing.
using StoredTexts = std::map<std::string, std::string, std::less<>>;

// Every entry missing.
StoredTexts nothingStored();

// Reads all seven entries, in the table's order, each with the default text "?", before any is
// applied.
StoredTexts readStored(settings::Store &store);

// Start-up's defaults: each row's initial value.
FormState startupDefaults();

// The defaults with each present entry applied, in the table's order. A key `texts` lacks
// counts as missing.
FormState startupState(const StoredTexts &texts);

// Writes the seven entries in the table's order, changed or not. Where `asRead` is given (the
// window system tells no position), the rows marked for it write back the text it holds, or
// nothing where that one was missing.
void writeClosing(settings::Store &store, const FormState &state,
                  const StoredTexts *asRead = nullptr);

} // namespace state
