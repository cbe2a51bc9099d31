#include "state/entries.h"

#include "colour/hex.h"

#include <cmath>

namespace state {

namespace {

// The text's integer when it lies in 0..255: the channels, and ChartStep from "range".
std::optional<std::int16_t> channelInteger(const std::string &text) {
    const auto integer = settings::textInteger(text);
    if (!integer || *integer < colour::channelMin || *integer > colour::channelMax) {
        return std::nullopt;
    }
    return integer;
}

const std::string &textOf(const StoredTexts &texts, std::string_view key) {
    static const std::string missing(settings::defaultText);
    const auto found = texts.find(key);
    return found == texts.end() ? missing : found->second;
}

} // namespace

void applyEdge(const std::string &text, std::optional<double> &edge) {
    const double number = settings::textNumber(text);
    if (std::isfinite(number)) {
        edge = number;
    }
}

void applyChannel(const std::string &text, int &channel) {
    if (const auto integer = channelInteger(text)) {
        channel = *integer;
    }
}

void applyChannelChoice(const std::string &text, double &channelChoice) {
    // ChannelChoice keeps its number, but only one that the chart can be given as an integer.
    const double number = settings::textNumber(text);
    if (settings::roundedInteger(number)) {
        channelChoice = number;
    }
}

void applyStepBox(const std::string &text, StepBox &stepBox) {
    stepBox.text = text;
    if (const auto step = channelInteger(text)) {
        stepBox.chartStep = *step;
    }
}

StoredTexts nothingStored() {
    StoredTexts texts;
    forEachStoredEntry([&](const auto &entry) { texts.emplace(entry.key, settings::defaultText); });
    return texts;
}

StoredTexts readStored(settings::Store &store) {
    StoredTexts texts;
    forEachStoredEntry([&](const auto &entry) {
        texts.emplace(entry.key, store.read(entry.key, settings::defaultText));
    });
    return texts;
}

FormState startupDefaults() {
    FormState state;
    forEachStoredEntry([&](const auto &entry) { state.*entry.value = entry.initial; });
    return state;
}

FormState startupState(const StoredTexts &texts) {
    FormState state = startupDefaults();
    forEachStoredEntry([&](const auto &entry) {
        const std::string &text = textOf(texts, entry.key);
        if (!settings::isMissing(text)) {
            entry.apply(text, state.*entry.value);
        }
    });
    return state;
}

void writeClosing(settings::Store &store, const FormState &state, const StoredTexts *asRead) {
    forEachStoredEntry([&](const auto &entry) {
        if (asRead && entry.asReadWithoutPosition) {
            const std::string &text = textOf(*asRead, entry.key);
            if (!settings::isMissing(text)) {
                store.write(entry.key, text);
            }
            return;
        }
        store.write(entry.key, entry.written(state.*entry.value));
    });
}

} // namespace state
