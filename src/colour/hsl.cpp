#include "colour/hsl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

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

std::optional<Rgb> exactRgbFromHsl(long hue, long saturation, long lightness, long scale) {
    if (hue == 360 * scale) {
        hue = 0;
    }
    // A channel is l - a * f, with l = L / (100 s), a = S * min(L, 100 s - L) / (100 s)^2 and
    // f = g / (30 s), where g is the piecewise line of the hue in units of 1 / s degree: all of
    // it over the one denominator d = 300000 s^3, so that the channel is 255 * n / d exactly.
    const long long s = scale;
    const long long d = 300000 * s * s * s;
    const long long m = std::min<long long>(lightness, 100 * s - lightness);
    std::array<int, 3> channels{};
    for (int i = 0; i < 3; ++i) {
        const long long place = std::array{0, 8, 4}[std::size_t(i)]; // red, green, blue
        const long long k = (30 * s * place + hue) % (360 * s);
        const long long g = std::max(-30 * s, std::min({k - 90 * s, 270 * s - k, 30 * s}));
        const long long n = 3000 * s * s * lightness - saturation * m * g;
        // Twice the channel is t / d; its place between two whole numbers is r / (2 d).
        const long long t = 510 * n;
        const long long r = t % (2 * d);
        if (std::llabs(r - d) * 500000 < d) {
            return std::nullopt; // within a millionth of a half
        }
        channels[std::size_t(i)] = int((t + d) / (2 * d));
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

} // namespace colour
