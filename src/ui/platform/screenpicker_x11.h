#pragma once
// The program picks the colour itself on a plain X11 session: an image of the screen taken when
// the pick starts, in device pixels, and the pointer tracked over it under a grab.

#include "ui/platform/screenpicker.h"

namespace ui {

std::unique_ptr<ScreenPicker> x11ScreenPicker(QObject *parent);

} // namespace ui
