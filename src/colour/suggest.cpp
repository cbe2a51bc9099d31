#include "colour/suggest.h"

#include "colour/contrast.h"
#include "colour/oklab.h"

#include <algorithm>

namespace colour {

namespace {

constexpr int steps = 1000;

// How far an 8-bit colour on the path can stand in OKLab lightness from the step's own: the
// gamut mapping's clip moves it less than one just-noticeable difference (0.02), and rounding
// to 8 bits at most half of the largest step between neighbouring 8-bit colours (black to
// #010101, 0.067). Past this, no later step can come nearer than the best found.
constexpr double largestLightnessDrift = 0.02 + 0.034;

} // namespace

bool reachesTarget(Rgb colour, ContrastTarget target) {
    return shownContrastHundredths(contrastRatio(colour, target.text)) >= target.hundredths;
}

Rgb onLightnessPath(Rgb colour, int step) {
    Oklch lch = oklchOf(colour);
    lch[0] = std::clamp(lch[0] + double(step) / steps, 0.0, 1.0);
    return rgbFromSrgb(gamutMappedToSrgb(lch));
}

std::optional<Rgb> nearestPassing(Rgb colour, ContrastTarget target) {
    if (reachesTarget(colour, target)) {
        return std::nullopt;
    }
    const Oklab origin = oklabOf(colour);
    std::optional<Rgb> best;
    double bestDistance = 0;
    // Outward from the colour, both ways: the lightness path is not always monotonic in
    // contrast once the gamut mapping and the rounding have had their say.
    for (int k = 1; k <= steps; ++k) {
        if (best && double(k) / steps - largestLightnessDrift > bestDistance) {
            break;
        }
        for (const int step : {-k, k}) {
            const Rgb candidate = onLightnessPath(colour, step);
            if (!reachesTarget(candidate, target)) {
                continue;
            }
            const double distance = deltaEOK(oklabOf(candidate), origin);
            if (!best || distance < bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace colour
