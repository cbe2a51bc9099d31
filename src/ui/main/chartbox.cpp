#include "ui/main/chartbox.h"

#include <QAccessible>

#include "colour/hex.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace ui {

namespace {

// The changes of a control that alter how it looks; the chart repaints the control's place.
bool changesLook(QEvent::Type type) {
    switch (type) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        return true;
    default:
        return false;
    }
}

// The cell that `key` moves the focus to from cell `from`, as the cells stand on the screen: four
// columns of eight, cells 1 to 8 down the first. None where the key moves nothing (an edge: the
// focus does not wrap) or is not one of the chart's keys.
std::optional<int> cellAfterKey(int from, int key) {
    constexpr int rows = 8;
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

} // namespace

ChartBox::ChartBox(QWidget *parent) : PictureBox(parent) {}

void ChartBox::addCell(int index, PictureBox *cell, QLabel *caption) {
    cells_.set(index, cell);
    captions_.set(index, caption);
    cell->setViewedThrough(&vision_);
    for (QWidget *control : {static_cast<QWidget *>(cell), static_cast<QWidget *>(caption)}) {
        // Qt leaves a control whose updates are off out of the window's painting, and counts a
        // control that is not opaque as part of the chart's own area, which the chart paints.
        control->setUpdatesEnabled(false);
        control->setAttribute(Qt::WA_OpaquePaintEvent, false);
        control->setAutoFillBackground(false);
        control->installEventFilter(this);
    }
    update(cell->geometry());
    update(caption->geometry());
}

colour::ChartCells ChartBox::cellsShown() const {
    colour::ChartCells cells;
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        cells[std::size_t(i - 1)] = colour::rgbOf(cells_(i)->backColor());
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
    std::array<QString, colour::chartCellCount> captions;
    QRect changed;
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        const colour::Rgb &c = cells[std::size_t(i - 1)];
        captions[std::size_t(i - 1)] = QString::fromStdString(colour::colourHexText(c));
        if (colour::colourNumber(c.red, c.green, c.blue) != cells_(i)->backColor() ||
            captions[std::size_t(i - 1)] != captions_(i)->text()) {
            changed |= cells_(i)->geometry() | captions_(i)->geometry();
        }
    }
    // One rectangle for the whole change, marked first: the cells' own repaints then fall inside
    // it and add nothing.
    update(changed);
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        const colour::Rgb &c = cells[std::size_t(i - 1)];
        cells_(i)->setBackColor(colour::colourNumber(c.red, c.green, c.blue));
        captions_(i)->setText(captions[std::size_t(i - 1)]);
    }
}

void ChartBox::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    paint(painter);
    const QRect dirty = event->rect();
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        PictureBox *cell = cells_(i);
        if (cell && cell->isVisible() && cell->geometry().intersects(dirty)) {
            // Painted where Qt would paint the cell itself, its origin moved to the cell's.
            painter.translate(cell->pos());
            cell->paint(painter);
            painter.translate(-cell->pos());
        }
    }
    // The captions after the cells, each cut at its box's edges where it reaches past them.
    const HexTextPainter::Resolution resolution = HexTextPainter::resolutionOf(*this);
    for (int i = 1; i <= colour::chartCellCount; ++i) {
        QLabel *caption = captions_(i);
        if (caption && caption->isVisible() && caption->geometry().intersects(dirty)) {
            paintCaption(painter, *caption, resolution);
        }
    }
}

void ChartBox::paintCaption(QPainter &painter, const QLabel &caption,
                            const HexTextPainter::Resolution &resolution) {
    // As the label itself would paint it: its background, and its text in its font, colour and
    // alignment.
    const QRect box = caption.geometry();
    const QPalette &palette = caption.palette();
    const QColor background = palette.color(QPalette::Window);
    // The chart's own colour is already there.
    if (background != QColor(colour::redOf(backColor()), colour::greenOf(backColor()),
                             colour::blueOf(backColor()))) {
        painter.fillRect(box, background);
    }
    painter.setPen(palette.color(QPalette::WindowText));
    if (caption.alignment() == (Qt::AlignLeft | Qt::AlignVCenter)) {
        hexText_.drawOnBackground(painter, box, caption.text(), caption.font(), background, *this,
                                  resolution, HexTextPainter::Cut::AtBox);
    } else {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.setFont(caption.font());
        painter.drawText(box, int(caption.alignment()), caption.text());
        painter.restore();
    }
}

bool ChartBox::eventFilter(QObject *watched, QEvent *event) {
    // The arrows, Home, End, Page Up and Page Down move the focus between the cells; Tab keeps
    // the window's order.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        for (int i = 1; i <= colour::chartCellCount && modifiers == Qt::NoModifier; ++i) {
            if (watched == cells_(i) && isChartKey(key->key())) {
                if (const std::optional<int> to = cellAfterKey(i, key->key())) {
                    cells_(*to)->setFocus(Qt::OtherFocusReason);
                }
                return true;
            }
        }
    }
    if (changesLook(event->type())) {
        if (auto *control = qobject_cast<QWidget *>(watched)) {
            update(control->geometry());
        }
    }
    return PictureBox::eventFilter(watched, event);
}

} // namespace ui
