#include "settings/startup.h"

#include "colour/hex.h"
#include "settings/conversions.h"
#include "settings/entries.h"

#include <cmath>

namespace settings {

namespace {

using colour::channelMax;
using colour::channelMin;

std::optional<double> finiteNumber(const std::string &text) {
    if (isMissing(text)) {
        return std::nullopt;
    }
    const double number = textNumber(text);
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

// The text's integer when it lies in 0..255: the channels, and ChartStep from "range".
std::optional<std::int16_t> channelInteger(const std::string &text) {
    if (isMissing(text)) {
        return std::nullopt;
    }
    const auto integer = textInteger(text);
    if (!integer || *integer < channelMin || *integer > channelMax) {
        return std::nullopt;
    }
    return integer;
}

std::optional<int> channel(const std::string &text) {
    if (const auto integer = channelInteger(text)) {
        return *integer;
    }
    return std::nullopt;
}

} // namespace

StartupTexts readStartupTexts(Store &store) {
    StartupTexts texts;
    for (const StartupEntry &entry : startupEntries) {
        texts.*entry.text = store.read(entry.key, defaultText);
    }
    return texts;
}

StartupValues resolveStartup(const StartupTexts &texts) {
    StartupValues values;
    values.top = finiteNumber(texts.top);
    values.left = finiteNumber(texts.left);
    values.red = channel(texts.red);
    values.green = channel(texts.green);
    values.blue = channel(texts.blue);
    // ChannelChoice keeps its number, but only one that the chart can be given as an integer.
    if (!isMissing(texts.option)) {
        const double number = textNumber(texts.option);
        if (roundedInteger(number)) {
            values.option = number;
        }
    }
    if (!isMissing(texts.range)) {
        values.rangeText = texts.range;
        values.step = channelInteger(texts.range);
    }
    return values;
}

void writeClosing(Store &store, const ClosingValues &values, const StartupTexts *asRead) {
    for (const StartupEntry &entry : startupEntries) {
        if (asRead && (entry.key == key::top || entry.key == key::left)) {
            if (!isMissing(asRead->*entry.text)) {
                store.write(entry.key, asRead->*entry.text);
            }
            continue;
        }
        store.write(entry.key, entry.written(values));
    }
}

} // namespace settings
