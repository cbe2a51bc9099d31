#pragma once
// The contrast of two painted colours as the web's accessibility guidelines (WCAG 2.1) define it,
// worked out here apart from the program, for the tests that measure the window's pixels.

#include <QColor>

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

} // namespace testsupport
