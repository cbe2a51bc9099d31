#include "colour/vision.h"

#include "colour/contrast.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes (2009), table of simulation matrices, severity 1.0; rows give
// the linear red, green and blue that the viewer sees from the true linear red, green and blue.
constexpr Matrix protanopia{{
    {0.152286, 1.052583, -0.204868},
    {0.114503, 0.786281, 0.099216},
    {-0.003882, -0.048116, 1.051998},
}};
constexpr Matrix deuteranopia{{
    {0.367322, 0.860646, -0.227968},
    {0.280085, 0.672501, 0.047413},
    {-0.011820, 0.042940, 0.968881},
}};
constexpr Matrix tritanopia{{
    {1.255528, -0.076749, -0.178779},
    {-0.078411, 0.930809, 0.147602},
    {0.004733, 0.691367, 0.303900},
}};

double linear(int channel) {
    const double c = clampChannel(channel) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int encoded(double light) {
    const double l = std::clamp(light, 0.0, 1.0);
    const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return clampChannel(int(std::floor(c * 255 + 0.5)));
}

Rgb through(const Matrix &m, Rgb colour) {
    const std::array<double, 3> in{linear(colour.red), linear(colour.green), linear(colour.blue)};
    std::array<int, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        out[row] = encoded(m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2]);
    }
    return {out[0], out[1], out[2]};
}

} // namespace

Vision nextVision(Vision vision) {
    const auto at = std::find(visions.begin(), visions.end(), vision);
    return at == visions.end() || at + 1 == visions.end() ? visions.front() : *(at + 1);
}

std::string_view visionName(Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return "normal vision";
    case Vision::Protanopia:
        return "protanopia";
    case Vision::Deuteranopia:
        return "deuteranopia";
    case Vision::Tritanopia:
        return "tritanopia";
    case Vision::Achromatopsia:
        return "achromatopsia";
    }
    return "normal vision";
}

Rgb seenAs(Rgb colour, Vision vision) {
    switch (vision) {
    case Vision::Normal:
        return colour;
    case Vision::Protanopia:
        return through(protanopia, colour);
    case Vision::Deuteranopia:
        return through(deuteranopia, colour);
    case Vision::Tritanopia:
        return through(tritanopia, colour);
    case Vision::Achromatopsia: {
        const int grey = encoded(relativeLuminance(colour));
        return {grey, grey, grey};
    }
    }
    return colour;
}

} // namespace colour
