#include "colour/charttext.h"

namespace colour {

namespace {

const char *channelName(Channel channel) {
    switch (channel) {
    case Channel::Red:
        return "red";
    case Channel::Green:
        return "green";
    case Channel::Blue:
        break;
    }
    return "blue";
}

} // namespace

std::string chartText(const ChartCells &cells, Rgb current, Channel channel, int step,
                      ChartTextForm form) {
    std::string text;
    if (form != ChartTextForm::Text) {
        text += "/* Morvane RGB chart: " + colourHexText(current) + ", " + channelName(channel) +
                " channel, step " + std::to_string(step) + " */\n";
    }
    if (form == ChartTextForm::Css) {
        text += ":root {\n";
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string cell = std::to_string(i + 1);
        switch (form) {
        case ChartTextForm::Css:
            text += "  --chart-" + cell + ": " + styleHexText(cells[i]) + ";\n";
            break;
        case ChartTextForm::Scss:
            text += "$chart-" + cell + ": " + styleHexText(cells[i]) + ";\n";
            break;
        case ChartTextForm::Text:
            text += colourHexText(cells[i]) + "\n";
            break;
        }
    }
    if (form == ChartTextForm::Css) {
        text += "}\n";
    }
    return text;
}

} // namespace colour
