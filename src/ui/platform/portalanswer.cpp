#include "ui/platform/portalanswer.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::optional<int> channelFromPortal(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return int(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

PortalAnswer portalAnswer(unsigned response, const std::optional<std::array<double, 3>> &colour) {
    if (response == 1) {
        return {PortalAnswer::Kind::Cancelled, {}, {}};
    }
    if (response != 0) {
        return {PortalAnswer::Kind::Failed,
                {},
                "The desktop's screen colour picker failed and gave no colour."};
    }
    const auto red = colour ? channelFromPortal((*colour)[0]) : std::nullopt;
    const auto green = colour ? channelFromPortal((*colour)[1]) : std::nullopt;
    const auto blue = colour ? channelFromPortal((*colour)[2]) : std::nullopt;
    if (!red || !green || !blue) {
        return {PortalAnswer::Kind::Failed,
                {},
                "The desktop's screen colour picker ended without a colour."};
    }
    return {PortalAnswer::Kind::Picked, {*red, *green, *blue}, {}};
}

QString portalParentWindow(const QString &platformName, unsigned long long windowId) {
    if (platformName == "xcb") {
        return "x11:" + QString::number(windowId, 16);
    }
    return {};
}

} // namespace ui
