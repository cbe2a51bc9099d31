#pragma once
// Building a window from its layout tables: a control's place (twips) and tab index, the
// helpers that create a control there, and the tab chain that follows the tab indices.

#include "ui/twips.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

namespace ui {

struct Place {
    TwipsRect rect;
    int tabIndex; // -1 for a control without one
};

// Creates a control of the layout: its name (the same as its member's), its parent, its place.
template <typename Control>
Control *makeControl(QWidget *parent, const QString &name, Place place) {
    auto *control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(pixelRect(place.rect));
    control->setProperty("tabIndex", place.tabIndex);
    return control;
}

void setTextColour(QWidget *widget, const QColor &colour);
// A fixed background, and black text on it, whatever the desktop's palette.
void setBackgroundColour(QWidget *widget, const QColor &colour);

// The windows' own look: the layout's blue texts stand on the window's background, so it is fixed
// too, a light grey with black text, whatever the desktop's palette (a dark one would leave the
// blue unreadable). The controls in it (bars, options, buttons, the text box) take the same
// light palette and the controls' style (controls/style.h), so that none of them turns dark in
// the light window; so do the controls made in it later.
void setWindowColours(QWidget *window);

// Focus moves through the window's controls that take it in increasing tab index, then through
// `last` (the links, which the layout gives tab indices among the labels: they come after every
// other control, so that the layout's order stays as it is for the rest, and keyboard users
// still reach them); other labels, frames and images are passed over.
void chainTabOrder(QWidget *window, const QList<QWidget *> &last = {});

inline const QColor white{255, 255, 255};
inline const QColor layoutBlue{0, 0, 255};
inline const QColor windowGrey{240, 240, 240};

} // namespace ui
