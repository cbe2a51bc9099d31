#include "colour/spaces.h"

#include "colour/chars.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace colour {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Each channel through a transfer function.
template <class F> Coordinates<double> each(const Coordinates<double> &c, F f) {
    return {f(c[0]), f(c[1]), f(c[2])};
}

// Bradford's chromatic adaptation from D50 to D65.
Coordinates<double> d65FromD50(const Coordinates<double> &xyz) {
    constexpr Matrix m{{
        {0.9554734527042182, -0.023098536874261423, 0.0632593086610217},
        {-0.028369706963208136, 1.0099954580058226, 0.021041398966943008},
        {0.012314001688319899, -0.020507696433477912, 1.3303659366080753},
    }};
    return multiplied(m, xyz);
}

double linearFromP3(double v) {
    return linearFromSrgb(v);
}

double linearFromA98(double v) {
    return std::copysign(std::pow(std::abs(v), 563.0 / 256), v);
}

double linearFromProphoto(double v) {
    const double magnitude = std::abs(v);
    if (magnitude <= 16.0 / 512) {
        return v / 16;
    }
    return std::copysign(std::pow(magnitude, 1.8), v);
}

double linearFromRec2020(double v) {
    constexpr double alpha = 1.09929682680944;
    constexpr double beta = 0.018053968510807;
    const double magnitude = std::abs(v);
    if (magnitude < beta * 4.5) {
        return v / 4.5;
    }
    return std::copysign(std::pow((magnitude + alpha - 1) / alpha, 1 / 0.45), v);
}

} // namespace

std::optional<ColourSpace> colourSpaceNamed(std::string_view name) {
    struct Named {
        std::string_view name;
        ColourSpace space;
    };
    static constexpr Named names[] = {
        {"srgb", ColourSpace::Srgb},
        {"srgb-linear", ColourSpace::SrgbLinear},
        {"display-p3", ColourSpace::DisplayP3},
        {"a98-rgb", ColourSpace::A98Rgb},
        {"prophoto-rgb", ColourSpace::ProphotoRgb},
        {"rec2020", ColourSpace::Rec2020},
        {"xyz", ColourSpace::XyzD65},
        {"xyz-d50", ColourSpace::XyzD50},
        {"xyz-d65", ColourSpace::XyzD65},
    };
    for (const Named &named : names) {
        if (isWord(name, named.name)) {
            return named.space;
        }
    }
    return std::nullopt;
}

Coordinates<double> xyzD65FromSpace(ColourSpace space, const Coordinates<double> &c) {
    switch (space) {
    case ColourSpace::Srgb:
        return xyzD65FromLinearSrgb(each(c, linearFromSrgb<double>));
    case ColourSpace::SrgbLinear:
        return xyzD65FromLinearSrgb(c);
    case ColourSpace::DisplayP3: {
        constexpr Matrix m{{
            {0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
            {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
            {0.0000000000000000, 0.04511338185890264, 1.043944368900976},
        }};
        return multiplied(m, each(c, linearFromP3));
    }
    case ColourSpace::A98Rgb: {
        constexpr Matrix m{{
            {0.5766690429101305, 0.1855582379065463, 0.1882286462349947},
            {0.29734497525053605, 0.6273635662554661, 0.07529145849399788},
            {0.02703136138641234, 0.07068885253582723, 0.9913375368376388},
        }};
        return multiplied(m, each(c, linearFromA98));
    }
    case ColourSpace::ProphotoRgb: {
        // ProPhoto RGB is relative to D50.
        constexpr Matrix m{{
            {0.7977604896723027, 0.13518583717574031, 0.0313493495815248},
            {0.2880711282292934, 0.7118432178101014, 0.00008565396060525902},
            {0.0, 0.0, 0.8251046025104601},
        }};
        return d65FromD50(multiplied(m, each(c, linearFromProphoto)));
    }
    case ColourSpace::Rec2020: {
        constexpr Matrix m{{
            {0.6369580483012914, 0.14461690358620832, 0.1688809751641721},
            {0.2627002120112671, 0.6779980715188708, 0.05930171646986196},
            {0.000000000000000, 0.028072693049087428, 1.060985057710791},
        }};
        return multiplied(m, each(c, linearFromRec2020));
    }
    case ColourSpace::XyzD50:
        return d65FromD50(c);
    case ColourSpace::XyzD65:
        break;
    }
    return c;
}

Coordinates<double> xyzD65FromLab(const Coordinates<double> &lab) {
    // D50's white, from its x, y chromaticities.
    constexpr Coordinates<double> d50{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
    constexpr double kappa = 24389.0 / 27;
    constexpr double epsilon = 216.0 / 24389;
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const double x = f0 * f0 * f0 > epsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kappa;
    const double y = lab[0] > kappa * epsilon ? f1 * f1 * f1 : lab[0] / kappa;
    const double z = f2 * f2 * f2 > epsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kappa;
    return d65FromD50({x * d50[0], y * d50[1], z * d50[2]});
}

Coordinates<double> labFromLch(const Coordinates<double> &lch) {
    const double radians = lch[2] * std::numbers::pi / 180;
    return {lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians)};
}

} // namespace colour
