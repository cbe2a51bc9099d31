#pragma once
// The chart as text to copy into a web page's style sheet or anywhere else: its 32 cells in
// cell order, each as the six hex digits its caption shows.

#include "colour/hex.h"
#include "colour/series.h"

#include <string>

namespace colour {

enum class ChartTextForm {
    // A comment line that says what the chart is, then a :root rule with one custom property a
    // line, "--chart-1: #ED86C7;" to "--chart-32: ...", ended by "}" and a newline.
    Css,
    // The same comment line, then one variable a line: "$chart-1: #ED86C7;".
    Scss,
    // The 32 hex texts alone, one a line: "ED86C7".
    Text,
};

// The chart's cells as text. The comment line names the chart's current colour, channel and step:
// "/* Morvane RGB chart: ED86C7, blue channel, step 4 */". Every line ends in a newline.
std::string chartText(const ChartCells &cells, Rgb current, Channel channel, int step,
                      ChartTextForm form);

} // namespace colour
