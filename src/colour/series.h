#pragma once
// The chart series: 32 cells, cell 1 the current colour, each next cell the one before it with
// the chosen channel raised by the step and wrapped back to low values past 255.

#include "colour/hex.h"

#include <array>
#include <cstdint>
#include <optional>

namespace colour {

inline constexpr int chartCellCount = 32;

// The chart channel, as the channel options number it.
enum class Channel : std::int16_t { Red = 1, Green = 2, Blue = 3 };

// Cell i of the chart is element i - 1.
using ChartCells = std::array<Rgb, chartCellCount>;

// The wrap rule: a value above 255 has 255 taken off (256 gives 1, 263 gives 8; 255 stays), and
// a value below 0 has 255 added, as often as needed. For steps of 1 to 255 from a value in 0..255
// one reduction is all it ever takes; larger and negative steps, which only a damaged store can
// bring, still land in 0..255 (a large one on 1..255, a negative one on 0..254).
int wrapChannel(int value);

// The channel that the chart varies for a channel choice, if it names one.
std::optional<Channel> chartChannel(int channel);

// The 32 cells for the current colour, channel and step; nothing for a channel other than 1, 2
// and 3, whose chart keeps what it showed.
std::optional<ChartCells> chartSeries(int red, int green, int blue, int channel, int step);

} // namespace colour
