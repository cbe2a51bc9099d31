#pragma once
// The contrast of two painted colours as the web's accessibility guidelines (WCAG 2.1) define it,
// worked out here apart from the program, for the tests that measure the window's pixels.

#include <QColor>
#include <QImage>
#include <QPoint>

#include <algorithm>
#include <cmath>

namespace testsupport {

inline double luminance(const QColor &c) {
    const auto channel = [](double v) {
        v /= 255;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// 1 to 21.
inline double contrast(const QColor &a, const QColor &b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How clearly an edge crossed by the straight path from `outside` to `inside` (device pixels, a
// row, a column or a diagonal) stands out: the strongest contrast that a pixel on the path makes
// with the colour at each end, the weaker of the two. A line between two like colours must stand
// out from both; where the two colours differ enough, they make the edge themselves.
inline double edgeContrast(const QImage &image, QPoint outside, QPoint inside) {
    const QColor out = image.pixelColor(outside), in = image.pixelColor(inside);
    const QPoint step((inside.x() > outside.x()) - (inside.x() < outside.x()),
                      (inside.y() > outside.y()) - (inside.y() < outside.y()));
    double fromOutside = 1, fromInside = 1;
    for (QPoint p = outside;; p += step) {
        fromOutside = std::max(fromOutside, contrast(image.pixelColor(p), out));
        fromInside = std::max(fromInside, contrast(image.pixelColor(p), in));
        if (p == inside) {
            break;
        }
    }
    return std::min(fromOutside, fromInside);
}

} // namespace testsupport
