#pragma once
// What a screen reader hears of the chart: the chart itself, "Chart", and as its children the 32
// cells and 32 captions in the order they were laid out (cell 1, caption 1, cell 2 and so on),
// each with its own place on the screen, state and name, as the controls they stand for would be
// heard: a cell as a graphic, "Chart cell 2, ED86CB", with its place and colour as its
// description; a caption as static text, its hex text.

namespace ui {

// Makes the chart heard so, from the first chart on (ChartBox's constructor calls it).
void installChartAccessible();

} // namespace ui
