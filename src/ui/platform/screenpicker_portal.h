#pragma once
// The desktop's portal picks the colour (org.freedesktop.portal.Screenshot.PickColor on the
// session bus): the way on Wayland, and under XWayland inside a Wayland session, where no
// program may read the screen.

#include "ui/platform/screenpicker.h"

namespace ui {

std::unique_ptr<ScreenPicker> portalScreenPicker(QObject *parent);

} // namespace ui
