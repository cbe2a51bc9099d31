#include "ui/main/chartbox.h"

#include "colour/contrast.h"
#include "colour/hex.h"
#include "ui/main/chartaccessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace ui {

namespace {

// The captions' fixed colours: black text on white.
const QColor captionText{0, 0, 0};
const QColor captionBackground{255, 255, 255};

} // namespace

ChartBox::ChartBox(QWidget *parent) : PictureBox(parent) {
    installChartAccessible();
}

void ChartBox::setCaptionFont(const QFont &font) {
    captionFont_ = font;
    update();
}

void ChartBox::addCell(int index, Place cell, Place caption) {
    cells_(index) = {QString("Picture1(%1)").arg(index), pixelRect(cell.rect), cell.tabIndex,
                     0xFFFFFF};
    captions_(index) = {QString("Label1(%1)").arg(index), pixelRect(caption.rect), caption.tabIndex,
                        QString()};
    update(cells_(index).rect | captions_(index).rect);
}

colour::ChartCells ChartBox::cellsShown() const {
    colour::ChartCells cells;
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        cells[std::size_t(i - 1)] = colour::rgbOf(cells_(i).backColor);
    }
    return cells;
}

void ChartBox::setVision(colour::Vision vision) {
    vision_ = vision;
    setAccessibleDescription(
        vision == colour::Vision::Normal
            ? QString()
            : "Chart viewed as " + QString::fromUtf8(colour::visionName(vision).data(),
                                                     qsizetype(colour::visionName(vision).size())));
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
    update();
}

QImage ChartBox::trueColourImage() {
    const colour::Vision shown = vision_;
    vision_ = colour::Vision::Normal;
    const QImage image = grab().toImage();
    vision_ = shown;
    return image;
}

void ChartBox::showCells(const colour::ChartCells &cells, Made made) {
    made_ = made;
    // One rectangle for the whole change.
    QRect changed;
    std::array<bool, colour::chartCellCount> cellChanged{};
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        const colour::Rgb &c = cells[std::size_t(i - 1)];
        const colour::ColourNumber number = colour::colourNumber(c.red, c.green, c.blue);
        QString text = QString::fromStdString(colour::colourHexText(c));
        if (number == cells_(i).backColor && text == captions_(i).text) {
            // A redraw sets every cell; one that keeps its colour is not painted again.
            continue;
        }
        cells_(i).backColor = number;
        captions_(i).text = std::move(text);
        changed |= cells_(i).rect | captions_(i).rect;
        cellChanged[std::size_t(i - 1)] = true;
    }
    update(changed);
    // A cell's name and description say its colour, a caption's name its text: a screen reader
    // that listens is told they changed.
    if (QAccessible::isActive()) {
        for (int i = 1; i <= colour::chartCellCount; ++i) {
            if (cellChanged[std::size_t(i - 1)]) {
                tellChanged(cellChildIndex(i), QAccessible::NameChanged);
                tellChanged(cellChildIndex(i), QAccessible::DescriptionChanged);
                tellChanged(captionChildIndex(i), QAccessible::NameChanged);
            }
        }
    }
}

ChartItem ChartBox::itemAt(const QPoint &point) const {
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        if (cells_(i).rect.contains(point)) {
            return {ChartItem::Kind::Cell, i};
        }
        if (captions_(i).rect.contains(point)) {
            return {ChartItem::Kind::Caption, i};
        }
    }
    return {};
}

// What a cell tells -------------------------------------------------------------------------

QString ChartBox::cellName(int i) const {
    return QString("Chart cell %1, ").arg(i) +
           QString::fromStdString(colour::colourHexText(colour::rgbOf(cells_(i).backColor)));
}

QString ChartBox::cellTold(int i, std::string_view lineBreak) const {
    const colour::Rgb rgb = colour::rgbOf(cells_(i).backColor);
    return ui::colourTold(rgb, lineBreak, cellAlsoTold_ ? cellAlsoTold_(rgb) : QStringList());
}

bool ChartBox::event(QEvent *event) {
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const ChartItem item = itemAt(help->pos());
        if (item.kind == ChartItem::Kind::Cell) {
            // Shown while the pointer stays on the cell.
            QToolTip::showText(help->globalPos(), cellTold(item.index, colour::shownLineBreak),
                               this, cells_(item.index).rect);
            return true;
        }
    }
    return PictureBox::event(event);
}

// The focus ----------------------------------------------------------------------------------

std::optional<int> ChartBox::focusedCell() const {
    return hasFocus() && focusedStop_ > 0 ? std::optional(focusedStop_) : std::nullopt;
}

void ChartBox::focusCell(int i) {
    if (i < 1 || i > colour::chartCellCount) {
        return;
    }
    setFocus(Qt::OtherFocusReason);
    setFocusedStop(i);
}

bool ChartBox::showsFocusMark() const {
    return hasFocus() && focusedStop_ == 0;
}

void ChartBox::setFocusedStop(int stop) {
    if (stop == focusedStop_) {
        return;
    }
    const int before = focusedStop_;
    focusedStop_ = stop;
    if (!hasFocus()) {
        return;
    }
    update(before > 0 ? cells_(before).rect : rect());
    update(stop > 0 ? cells_(stop).rect : rect());
    tellFocus();
}

void ChartBox::tellFocus() const {
    if (!QAccessible::isActive()) {
        return;
    }
    if (focusedStop_ > 0) {
        tellChanged(cellChildIndex(focusedStop_), QAccessible::Focus);
    } else {
        QAccessibleEvent event(const_cast<ChartBox *>(this), QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void ChartBox::tellChanged(int child, int type) const {
    QAccessibleInterface *chart =
        QAccessible::queryAccessibleInterface(const_cast<ChartBox *>(this));
    if (QAccessibleInterface *item = chart ? chart->child(child) : nullptr) {
        QAccessibleEvent event(item, QAccessible::Event(type));
        QAccessible::updateAccessibility(&event);
    }
}

bool ChartBox::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab step through the chart and its cells before they leave it.
    if (hasFocus()) {
        if (next && focusedStop_ < colour::chartCellCount) {
            setFocusedStop(focusedStop_ + 1);
            return true;
        }
        if (!next && focusedStop_ > 0) {
            setFocusedStop(focusedStop_ - 1);
            return true;
        }
    }
    return PictureBox::focusNextPrevChild(next);
}

void ChartBox::focusInEvent(QFocusEvent *event) {
    // Tab comes into the chart itself, and so does the focus that the program gives it;
    // Shift+Tab into its last cell; a click picks its stop as it lands; the focus coming back
    // from a menu or another window comes back where it was.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::OtherFocusReason) {
        focusedStop_ = 0;
    } else if (event->reason() == Qt::BacktabFocusReason) {
        focusedStop_ = colour::chartCellCount;
    }
    update(focusedStop_ > 0 ? cells_(focusedStop_).rect : rect());
    // Told after the chart's own focus, which a screen reader hears once this event is over;
    // a click that moves the focus to another stop meanwhile tells it itself.
    QMetaObject::invokeMethod(
        this,
        [this, stop = focusedStop_] {
            if (hasFocus() && focusedStop_ > 0 && focusedStop_ == stop) {
                tellFocus();
            }
        },
        Qt::QueuedConnection);
}

void ChartBox::focusOutEvent(QFocusEvent *) {
    update(focusedStop_ > 0 ? cells_(focusedStop_).rect : rect());
}

void ChartBox::keyPressEvent(QKeyEvent *event) {
    if (focusedStop_ > 0) {
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        // The arrows, Home, End, Page Up and Page Down move the focus between the cells.
        if (modifiers == Qt::NoModifier && isChartKey(event->key())) {
            if (const std::optional<int> to = cellAfterKey(focusedStop_, event->key())) {
                setFocusedStop(*to);
            }
            event->accept();
            return;
        }
        // The Menu key and Shift+F10 open the cell's menu, at the cell.
        const bool menuKey = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
        const bool shiftF10 =
            event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
        if (menuKey || shiftF10) {
            const QPoint centre = cells_(focusedStop_).rect.center();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre));
            QCoreApplication::sendEvent(this, &menu);
            event->accept();
            return;
        }
    }
    PictureBox::keyPressEvent(event);
}

// The mouse ----------------------------------------------------------------------------------

void ChartBox::focusPressed(const QMouseEvent *event) {
    const ChartItem item = itemAt(event->position().toPoint());
    if (hasFocus()) {
        setFocusedStop(item.kind == ChartItem::Kind::Cell ? item.index : 0);
    }
}

std::optional<colour::Rgb> ChartBox::colourDraggedFrom(QPoint at) const {
    const ChartItem item = itemAt(at);
    return item.kind == ChartItem::Kind::Cell
               ? std::optional(colour::rgbOf(cells_(item.index).backColor))
               : std::nullopt;
}

void ChartBox::mousePressEvent(QMouseEvent *event) {
    focusPressed(event);
    PictureBox::mousePressEvent(event);
}

void ChartBox::mouseDoubleClickEvent(QMouseEvent *event) {
    focusPressed(event);
    PictureBox::mouseDoubleClickEvent(event);
}

// Painting -----------------------------------------------------------------------------------

void ChartBox::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    paint(painter);
    const QRect dirty = event->rect();
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        const ChartCell &cell = cells_(i);
        if (!cell.rect.intersects(dirty)) {
            continue;
        }
        colour::Rgb shown = colour::rgbOf(cell.backColor);
        if (vision_ != colour::Vision::Normal) {
            shown = colour::seenAs(shown, vision_);
        }
        // Painted in the cell's own coordinates, as a bordered picture box paints itself.
        painter.translate(cell.rect.topLeft());
        paintBorderedBox(painter, *this, QRect(QPoint(0, 0), cell.rect.size()),
                         QColor(shown.red, shown.green, shown.blue),
                         hasFocus() && focusedStop_ == i);
        painter.translate(-cell.rect.topLeft());
    }
    // The captions after the cells, each cut at its box's edges where it reaches past them.
    const HexTextPainter::Resolution resolution = HexTextPainter::resolutionOf(*this);
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        if (captions_(i).rect.intersects(dirty)) {
            paintCaption(painter, captions_(i), resolution);
        }
    }
}

void ChartBox::paintCaption(QPainter &painter, const ChartCaption &caption,
                            const HexTextPainter::Resolution &resolution) {
    // The chart's own colour is already there.
    if (captionBackground != QColor(colour::redOf(backColor()), colour::greenOf(backColor()),
                                    colour::blueOf(backColor()))) {
        painter.fillRect(caption.rect, captionBackground);
    }
    painter.setPen(captionText);
    hexText_.drawOnBackground(painter, caption.rect, caption.text, captionFont_, captionBackground,
                              *this, resolution, HexTextPainter::Cut::AtBox);
}

} // namespace ui
