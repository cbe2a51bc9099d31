#pragma once
// What the desktop's portal answers to a colour pick, as the picker reports it: the portal's
// response code and colour (three numbers from 0 to 1) turned into a picked colour, a cancel or a
// failure with one sentence that says why. Plain values, so that every answer can be held
// without a portal.

#include "colour/hex.h"

#include <QString>

#include <array>
#include <optional>

namespace ui {

// One channel of the portal's colour as 0 to 255: the nearest whole value, a number past either
// end taken as that end; nothing for a number that is not finite.
std::optional<int> channelFromPortal(double value);

struct PortalAnswer {
    enum class Kind { Picked, Cancelled, Failed };
    Kind kind = Kind::Failed;
    colour::Rgb colour{};
    QString why; // for a failure
};

// The Response's code (0 success, 1 cancelled by the user, anything else an error) and the
// colour it carried, if it carried one. A success without a usable colour is a failure: a pick
// never reports a colour the portal did not give.
PortalAnswer portalAnswer(unsigned response, const std::optional<std::array<double, 3>> &colour);

// The parent window as the portal takes it: "x11:" and the X window id in hexadecimal on an X
// server; on Wayland nothing, for Qt gives no exported surface handle to name it by.
QString portalParentWindow(const QString &platformName, unsigned long long windowId);

} // namespace ui
