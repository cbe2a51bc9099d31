#pragma once
// A rectangle of the layout tables, in twips, as the pixels a control should stand on: worked out
// here at 15 twips a pixel, not through the program's own conversion, so that a fault in that
// conversion shows.

#include <QRect>

namespace testsupport {

inline QRect twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

} // namespace testsupport
