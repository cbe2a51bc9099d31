#pragma once
// The chart's 32 cells and 32 captions as plain values: what each shows and where it stands in
// the chart, and the rules that the chart's keys, clicks and screen reader follow. The chart
// (chartbox.*) paints them and takes their focus; nothing here is a widget.

#include "colour/hex.h"
#include "colour/series.h"

#include <QRect>
#include <QString>

#include <optional>

namespace ui {

// Cell i, Picture1(i): a bordered box of one colour, which takes the focus.
struct ChartCell {
    QString name; // "Picture1(2)", as the layout names it
    QRect rect;   // in the chart's coordinates
    int tabIndex = -1;
    colour::ColourNumber backColor = 0xFFFFFF;
};

// Caption i, Label1(i): the hex text of cell i's colour, black on white, beside the cell.
struct ChartCaption {
    QString name; // "Label1(2)"
    QRect rect;
    int tabIndex = -1;
    QString text;
};

// What stands at a point of the chart: cell or caption `index`, or the bare chart.
struct ChartItem {
    enum class Kind { None, Cell, Caption };
    Kind kind = Kind::None;
    int index = 0;
    bool operator==(const ChartItem &) const = default;
};

// The cell that `key` moves the focus to from cell `from`, as the cells stand on the screen: four
// columns of eight, cells 1 to 8 down the first. None where the key moves nothing (an edge: the
// focus does not wrap) or is not one of the chart's keys.
std::optional<int> cellAfterKey(int from, int key);
// The arrows, Home, End, Page Up and Page Down: the keys that move between the cells.
bool isChartKey(int key);

// Where cell i stands, as a screen reader hears it: "Cell 9 of 32, column 2, row 1".
QString cellPlace(int i);

// A screen reader hears the chart's items in the order they were laid out: cell 1, caption 1,
// cell 2, caption 2 and so on. Cell i's and caption i's places in that order, from 0.
constexpr int cellChildIndex(int i) {
    return 2 * (i - 1);
}
constexpr int captionChildIndex(int i) {
    return 2 * (i - 1) + 1;
}
// The item at place `child` of that order; none past its end.
std::optional<ChartItem> itemOfChild(int child);

} // namespace ui
