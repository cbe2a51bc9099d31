#pragma once
// The main window's make-up in twips, as its layout tables give it: each control's place in its
// container and its tab index. Form1 converts these to pixels in one place (ui/twips.h).

#include "ui/layout.h"

#include <cstddef>

namespace ui::form1layout {

using ui::Place;

inline constexpr TwipsSize clientSize{6615, 5775};

// Directly on the window.
inline constexpr Place Picture34{{5640, 3480, 855, 615}, 81};
inline constexpr Place Frame1{{120, 4560, 5055, 855}, 75};
inline constexpr Place hsbBlue{{720, 4200, 4695, 255}, 71};
inline constexpr Place hsbGreen{{720, 3840, 4695, 255}, 70};
inline constexpr Place hsbRed{{720, 3480, 4695, 255}, 69};
inline constexpr Place Command2{{5280, 5040, 1215, 375}, 66};
inline constexpr Place Command1{{5280, 4680, 1215, 375}, 65};
inline constexpr Place MainPic{{120, 120, 6375, 3255}, 0};
inline constexpr Place Label40{{5640, 4200, 855, 255}, 82};
inline constexpr Place Label37{{120, 4200, 735, 255}, 74};
inline constexpr Place Label36{{120, 3840, 855, 255}, 73};
inline constexpr Place Label35{{120, 3480, 855, 255}, 72};
inline constexpr Place Label34{{4080, 5520, 2415, 255}, 68};
inline constexpr Place Label33{{120, 5520, 3615, 255}, 67};

// Inside Frame1.
inline constexpr Place Text1{{4560, 240, 375, 285}, 80};
inline constexpr Place Option3{{2280, 360, 855, 255}, 78};
inline constexpr Place Option2{{1320, 360, 975, 255}, 77};
inline constexpr Place Option1{{240, 360, 975, 255}, 76};
inline constexpr Place Label38{{3360, 240, 1095, 495}, 79};

// Inside MainPic: cell i runs down four columns of eight.
constexpr int column(int i) {
    return (i - 1) / 8;
}
constexpr int row(int i) {
    return (i - 1) % 8;
}

// Tab indices of the two arrays, as the layout's table gives them: each run of elements takes the
// run of tab indices that starts at its first one.
struct TabRun {
    int firstElement, lastElement, firstTabIndex;
};
inline constexpr TabRun Picture1Tabs[] = {
    {1, 1, 1}, {2, 9, 12}, {10, 24, 26}, {25, 25, 49}, {26, 32, 51}};
inline constexpr TabRun Label1Tabs[] = {
    {1, 10, 2}, {11, 16, 20}, {17, 24, 41}, {25, 25, 50}, {26, 32, 58}};

template <std::size_t N> constexpr int tabIndexOf(const TabRun (&runs)[N], int i) {
    for (const TabRun &run : runs) {
        if (i >= run.firstElement && i <= run.lastElement) {
            return run.firstTabIndex + (i - run.firstElement);
        }
    }
    return -1;
}

constexpr Place Picture1(int i) {
    return {{240 + 1560 * column(i), 240 + 360 * row(i), 255, 255}, tabIndexOf(Picture1Tabs, i)};
}

constexpr Place Label1(int i) {
    return {{600 + 1560 * column(i), 240 + 360 * row(i), 735, 255}, tabIndexOf(Label1Tabs, i)};
}

} // namespace ui::form1layout
