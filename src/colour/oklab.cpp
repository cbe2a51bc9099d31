#include "colour/oklab.h"

#include "colour/hsl.h"

#include <algorithm>

namespace colour {

Oklab oklabOf(Rgb colour) {
    return oklabFromSrgb<double>({clampChannel(colour.red) / 255.0,
                                  clampChannel(colour.green) / 255.0,
                                  clampChannel(colour.blue) / 255.0});
}

Oklch oklchOf(Rgb colour) {
    return oklchFromOklab(oklabOf(colour));
}

double deltaEOK(const Oklab &one, const Oklab &two) {
    const double dl = one[0] - two[0];
    const double da = one[1] - two[1];
    const double db = one[2] - two[2];
    return std::sqrt(dl * dl + da * da + db * db);
}

bool inSrgbGamut(const Srgb &rgb) {
    return std::all_of(rgb.begin(), rgb.end(), [](double c) { return c >= 0 && c <= 1; });
}

namespace {

Srgb clipped(const Srgb &rgb) {
    return {std::clamp(rgb[0], 0.0, 1.0), std::clamp(rgb[1], 0.0, 1.0),
            std::clamp(rgb[2], 0.0, 1.0)};
}

} // namespace

Srgb gamutMappedToSrgb(const Oklch &colour) {
    if (colour[0] >= 1) {
        return {1, 1, 1};
    }
    if (colour[0] <= 0) {
        return {0, 0, 0};
    }
    Oklch current = colour;
    const Srgb origin = srgbFromOklab(oklabFromOklch(current));
    if (inSrgbGamut(origin)) {
        return origin;
    }
    constexpr double jnd = 0.02;
    constexpr double epsilon = 0.0001;
    Srgb clip = clipped(origin);
    if (deltaEOK(oklabFromSrgb(clip), oklabFromOklch(current)) < jnd) {
        return clip;
    }
    double min = 0;
    double max = colour[1];
    bool minInGamut = true;
    // Each step halves the interval, so the loop ends after about log2(C / epsilon) steps.
    while (max - min > epsilon) {
        const double chroma = (min + max) / 2;
        current[1] = chroma;
        const Srgb rgb = srgbFromOklab(oklabFromOklch(current));
        if (minInGamut && inSrgbGamut(rgb)) {
            min = chroma;
            continue;
        }
        clip = clipped(rgb);
        const double e = deltaEOK(oklabFromSrgb(clip), oklabFromOklch(current));
        if (e < jnd) {
            if (jnd - e < epsilon) {
                return clip;
            }
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return clip;
}

Rgb rgbFromSrgb(const Srgb &rgb) {
    return {roundedChannel(rgb[0] * 255), roundedChannel(rgb[1] * 255),
            roundedChannel(rgb[2] * 255)};
}

} // namespace colour
