#include "settings/startup.h"

#include "colour/hex.h"
#include "settings/conversions.h"
#include "settings/entries.h"

#include <cmath>
#include <utility>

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
    texts.top = store.read(key::top, defaultText);
    texts.left = store.read(key::left, defaultText);
    texts.red = store.read(key::red, defaultText);
    texts.green = store.read(key::green, defaultText);
    texts.blue = store.read(key::blue, defaultText);
    texts.option = store.read(key::option, defaultText);
    texts.range = store.read(key::range, defaultText);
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

void writeClosing(Store &store, const ClosingValues &values,
                  const std::optional<EdgeTexts> &edgesAsRead) {
    if (edgesAsRead) {
        for (const auto &[name, text] :
             {std::pair{key::top, &edgesAsRead->top}, {key::left, &edgesAsRead->left}}) {
            if (!isMissing(*text)) {
                store.write(name, *text);
            }
        }
    } else {
        store.write(key::top, numberText(values.top));
        store.write(key::left, numberText(values.left));
    }
    store.write(key::red, integerText(values.red));
    store.write(key::green, integerText(values.green));
    store.write(key::blue, integerText(values.blue));
    store.write(key::option, numberText(values.option));
    store.write(key::range, values.rangeText);
}

} // namespace settings
