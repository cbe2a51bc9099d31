#pragma once
// The About window's make-up in twips, as its layout tables give it: each control's place in its
// container and its tab index (-1: the images, which have none).

#include "ui/layout.h"

namespace ui::form2layout {

using ui::Place;

inline constexpr TwipsSize clientSize{6525, 5430};

// Placement beside the main window, from its top-left corner.
inline constexpr double topOffset = 350;
inline constexpr double leftOffset = 100;

// The About window's edge from the main window's: the sum worked out in single precision, and
// not pulled back onto the screen.
constexpr double aboutEdge(double mainEdge, double offset) {
    return double(float(mainEdge) + float(offset));
}

// Directly on the window; the button lies over the frame's lower right part, above it.
inline constexpr Place Command1{{5040, 4560, 1215, 375}, 1};
inline constexpr Place Frame1{{120, 120, 6255, 5175}, 0};

// Inside Frame1, top to bottom.
inline constexpr Place Label3{{2040, 240, 2775, 375}, 4};
inline constexpr Place Label4{{1680, 480, 2895, 375}, 5};
inline constexpr Place Image1{{480, 840, 480, 480}, -1};
inline constexpr Place Label5{{1200, 840, 4575, 495}, 6};
inline constexpr Place Picture1{{360, 1560, 1455, 735}, 7};
inline constexpr Place Label6{{2160, 1560, 3495, 255}, 8};
inline constexpr Place Label7{{2160, 1920, 3975, 495}, 9};
inline constexpr Place Image2{{480, 2520, 480, 480}, -1};
inline constexpr Place Label8{{1200, 2520, 4335, 255}, 10};
inline constexpr Place Label9{{1200, 2760, 4935, 375}, 11};
inline constexpr Place Label10{{480, 3120, 855, 255}, 12};
inline constexpr Place Label11{{1200, 3120, 4575, 255}, 13};
inline constexpr Place Label12{{1200, 3360, 4935, 255}, 14};
inline constexpr Place Label13{{1680, 3600, 4455, 255}, 15};
inline constexpr Place Label15{{120, 3960, 6015, 375}, 17};
inline constexpr Place Label16{{1320, 4200, 3495, 255}, 18};
inline constexpr Place Label14{{120, 4440, 4815, 255}, 16};
inline constexpr Place Label1{{120, 4800, 3255, 255}, 2};
inline constexpr Place Label2{{3360, 4800, 2415, 255}, 3};

} // namespace ui::form2layout
