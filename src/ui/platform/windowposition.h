#pragma once
// A window's place on the screen in twips, the unit the program keeps positions in: the
// top-left corner of the window's frame. 15 twips make a logical pixel; the window stands on
// whole placement pixels (the device pixels on X11, see windowplacement.h), so a position set may
// fall between two of them and the window stands on the nearest. The position read is where it
// stands, in whole twips.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <optional>

namespace ui {

class WindowPosition {
public:
    explicit WindowPosition(QWidget *window) : window_(window) {}

    double left() const;
    double top() const;
    void setLeft(double left);
    void setTop(double top);

    // The frame's top-left corner in placement pixels, and how many of them make a logical pixel.
    QPoint corner() const;
    void setCorner(QPoint corner);
    double ratio() const;

private:
    QWidget *window_;
};

// The rules of placing, on plain values in placement pixels.

// A pixel edge in twips at `ratio` placement pixels to the logical pixel: whole twips, the
// nearest (a half away from zero). At ratio 1 a pixel is 15 twips exactly.
double twipsFromPlacementPixels(int pixels, double ratio);

// Twips as the pixel they fall on, the nearest (a half away from zero). A pixel's twips come back
// to the same pixel at every ratio below 15, so what one closing writes, the next run's closing
// writes again. Held well inside int, so that no stored number, however large, overflows.
int placementPixelsFromTwips(double twips, double ratio);

// Where a frame of `frame` size stands centred on `screen`: on the nearest pixel (a half away
// from the screen's corner), and at the screen's left or top edge where it is wider or taller
// than the screen, so that its title bar and the window's commands stay on the screen.
QPoint centredCorner(const QRect &screen, QSize frame);

// How much of the frame's title-bar row must lie on one screen for the user to reach it: the
// frame's top 20 pixels, 40 of them wide.
inline constexpr int titleRowHeight = 20;
inline constexpr int titleRowReach = 40;

// Whether the user can reach a frame standing there to move it: some screen's area holds at
// least `titleRowReach` pixels of the width of its title-bar row. A frame wholly off every
// screen is never reachable.
bool reachable(const QRect &frame, const QList<QRect> &screens);

// A screen's area as Qt gives it (logical pixels; `screen` is the whole screen's geometry) in
// placement pixels, where the whole screen stands at `screenPixels`: Qt keeps a screen's top-left
// corner in device pixels and scales the rest from there, and an edge that the area shares with
// the screen is the screen's own (a scaled size may miss it by a pixel).
QRect scaledArea(const QRect &area, const QRect &screen, const QRect &screenPixels, double ratio);

// Whether a window that stands at `standing` stands only where the window manager put it: where
// it stood once first framed (`framed`, none where no window manager framed it), which is not
// where the program put it (`put`). A window manager that places windows itself and ignores the
// program's place (weston's XWayland) leaves it so, until the user moves it; that place is no
// one's choice, so closing keeps the place stored before.
bool standsOnlyWhereManagerPutIt(QPoint standing, QPoint put, std::optional<QPoint> framed);

// The primary screen, whole, and every screen's available area, in placement pixels.
QRect primaryScreenArea();
QList<QRect> availableScreenAreas();

} // namespace ui
