#include "colour/series.h"

#include "colour/hex.h"

namespace colour {

int wrapChannel(int value) {
    if (value > channelMax) {
        return (value - 1) % 255 + 1; // repeated "- 255" until at most 255
    }
    if (value < channelMin) {
        return (value % 255 + 255) % 255; // repeated "+ 255" until at least 0
    }
    return value;
}

std::optional<Channel> chartChannel(int channel) {
    switch (channel) {
    case 1:
        return Channel::Red;
    case 2:
        return Channel::Green;
    case 3:
        return Channel::Blue;
    default:
        return std::nullopt;
    }
}

std::optional<ChartCells> chartSeries(int red, int green, int blue, int channel, int step) {
    const std::optional<Channel> varied = chartChannel(channel);
    if (!varied) {
        return std::nullopt;
    }
    const Rgb current{clampChannel(red), clampChannel(green), clampChannel(blue)};
    int Rgb::*const field = *varied == Channel::Red     ? &Rgb::red
                            : *varied == Channel::Green ? &Rgb::green
                                                        : &Rgb::blue;
    ChartCells cells;
    Rgb cell = current;
    for (Rgb &out : cells) {
        out = cell;
        // Widened to int: a step of 32767 added to 255 must not overflow a 16-bit value.
        cell.*field = wrapChannel(cell.*field + step);
    }
    return cells;
}

} // namespace colour
