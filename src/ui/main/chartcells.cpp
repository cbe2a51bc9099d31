#include "ui/main/chartcells.h"

#include <Qt>

namespace ui {

namespace {

constexpr int rows = 8;

} // namespace

std::optional<int> cellAfterKey(int from, int key) {
    if (from < 1 || from > colour::chartCellCount) {
        return std::nullopt;
    }
    const int column = (from - 1) / rows, row = (from - 1) % rows;
    const int columns = colour::chartCellCount / rows;
    switch (key) {
    case Qt::Key_Left:
        return column > 0 ? std::optional(from - rows) : std::nullopt;
    case Qt::Key_Right:
        return column + 1 < columns ? std::optional(from + rows) : std::nullopt;
    case Qt::Key_Up:
        return row > 0 ? std::optional(from - 1) : std::nullopt;
    case Qt::Key_Down:
        return row + 1 < rows ? std::optional(from + 1) : std::nullopt;
    case Qt::Key_Home:
        return 1;
    case Qt::Key_End:
        return colour::chartCellCount;
    case Qt::Key_PageUp:
        return column * rows + 1;
    case Qt::Key_PageDown:
        return column * rows + rows;
    default:
        return std::nullopt;
    }
}

bool isChartKey(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

QString cellPlace(int i) {
    // Four columns of eight, cells 1 to 8 down the first, as the arrows move between them.
    return QString("Cell %1 of %2, column %3, row %4")
        .arg(i)
        .arg(colour::chartCellCount)
        .arg((i - 1) / rows + 1)
        .arg((i - 1) % rows + 1);
}

std::optional<ChartItem> itemOfChild(int child) {
    if (child < 0 || child >= 2 * colour::chartCellCount) {
        return std::nullopt;
    }
    return ChartItem{child % 2 == 0 ? ChartItem::Kind::Cell : ChartItem::Kind::Caption,
                     child / 2 + 1};
}

} // namespace ui
