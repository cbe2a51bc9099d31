#include "colour/hsl.h"

#include <algorithm>
#include <cmath>

namespace colour {

int roundedChannel(double value) {
    const double held = std::clamp(value, double(channelMin), double(channelMax));
    return int(std::floor(held + 0.5 + 1e-9));
}

Hsl hslOf(Rgb colour) {
    const double r = clampChannel(colour.red) / 255.0;
    const double g = clampChannel(colour.green) / 255.0;
    const double b = clampChannel(colour.blue) / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double lightness = (max + min) / 2;
    const double spread = max - min;
    Hsl hsl{0, 0, lightness * 100};
    if (spread == 0) {
        return hsl; // a grey: no hue, no saturation
    }
    hsl.saturation = (max - lightness) / std::min(lightness, 1 - lightness) * 100;
    double hue = 0;
    if (max == r) {
        hue = (g - b) / spread + (g < b ? 6 : 0);
    } else if (max == g) {
        hue = (b - r) / spread + 2;
    } else {
        hue = (r - g) / spread + 4;
    }
    hsl.hue = hue * 60;
    return hsl;
}

Rgb rgbFromHsl(Hsl hsl) {
    double hue = std::fmod(hsl.hue, 360.0);
    if (hue < 0) {
        hue += 360;
    }
    const double s = std::clamp(hsl.saturation, 0.0, 100.0) / 100;
    const double l = std::clamp(hsl.lightness, 0.0, 100.0) / 100;
    const double a = s * std::min(l, 1 - l);
    // Each channel as a piecewise line of the hue, n its place on the wheel in twelfths.
    const auto channel = [&](double n) {
        const double k = std::fmod(n + hue / 30, 12.0);
        return roundedChannel((l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}))) * 255);
    };
    return Rgb{channel(0), channel(8), channel(4)};
}

} // namespace colour
