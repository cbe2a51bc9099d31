#include "ui/platform/windowframe.h"

namespace ui {

namespace {

// X coordinates and sizes are 16-bit: no frame is wider than that.
constexpr std::uint32_t widestFrame = 0x7fff;

} // namespace

QRect outsideOf(const WindowGeometry &window) {
    const int border = window.border;
    return QRect(window.origin - QPoint(border, border),
                 window.size.grownBy(QMargins(border, border, border, border)));
}

std::optional<QMargins> frameExtents(std::span<const std::uint32_t> items) {
    if (items.size() != 4) {
        return std::nullopt;
    }
    for (const std::uint32_t item : items) {
        if (item > widestFrame) {
            return std::nullopt;
        }
    }
    // Left, right, top, bottom; QMargins takes left, top, right, bottom.
    return QMargins(int(items[0]), int(items[2]), int(items[1]), int(items[3]));
}

std::optional<QSize> framedSize(QSize own, std::span<const std::uint32_t> extents) {
    const std::optional<QMargins> margins = frameExtents(extents);
    if (!margins) {
        return std::nullopt;
    }
    return own.grownBy(*margins);
}

StandingFrame frameAsItStands(const WindowGeometry &window, std::span<const std::uint32_t> extents,
                              bool reparented, const std::optional<WindowGeometry> &holder) {
    StandingFrame frame{.rect = outsideOf(window), .reparented = reparented};
    if (const std::optional<QMargins> margins = frameExtents(extents)) {
        frame.rect = frame.rect.marginsAdded(*margins);
        frame.extents = true;
    } else if (reparented && holder) {
        frame.rect = outsideOf(*holder);
        frame.border = holder->border;
    }
    return frame;
}

QPoint framedMoveTarget(const StandingFrame &frame, QPoint corner) {
    const int border = frame.extents ? 0 : frame.border;
    return corner + QPoint(border, border);
}

} // namespace ui
