// Every colour, copied in each form the program copies it in, reads back through the paste
// parser as the very same colour, and names it exactly: worked out again here in long double,
// from the text's own figures, no channel lies within a millionth of a half, where a browser
// may round either way.
#include "colour/hex.h"
#include "colour/oklab.h"
#include "colour/parse.h"

#include "colour/rgbtest.h"

#include "support/sanitized.h"
#include <QElapsedTimer>

#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

using namespace colour;

using CopyForm = std::string (*)(Rgb);
Q_DECLARE_METATYPE(CopyForm)

// Whether a text names a colour exactly, worked out in long double from the text's figures:
// each channel rounds to the colour's and lies at least a millionth from a half.
using Exact = bool (*)(const std::string &, Rgb);
Q_DECLARE_METATYPE(Exact)

bool namesExactly(const std::array<long double, 3> &channels, Rgb colour) {
    const std::array<int, 3> wanted{colour.red, colour.green, colour.blue};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(std::abs(channels[i] - wanted[i]) < 0.5L - 1e-6L)) {
            return false;
        }
    }
    return true;
}

// Hex and rgb() texts hold whole channels.
bool wholeChannels(const std::string &text, Rgb colour) {
    return parseColour(text) == colour;
}

// CSS Color 4's hsl() to sRGB, on the text's figures.
bool hslNamesExactly(const std::string &text, Rgb colour) {
    long double h = 0, s = 0, l = 0;
    if (std::sscanf(text.c_str(), "hsl(%Lf, %Lf%%, %Lf%%)", &h, &s, &l) != 3) {
        return false;
    }
    s /= 100;
    l /= 100;
    const long double a = s * std::min(l, 1 - l);
    std::array<long double, 3> channels{};
    const std::array<long double, 3> places{0, 8, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        const long double k = std::fmod(places[i] + h / 30, 12.0L);
        channels[i] = (l - a * std::max(-1.0L, std::min({k - 3, 9 - k, 1.0L}))) * 255;
    }
    return namesExactly(channels, colour);
}

// oklch() to linear sRGB by CSS Color 4's conversion, on the text's figures, held against the
// linear-light values of each channel's bounds: sRGB's transfer function rises, so a channel lies
// between its bounds in linear light as it does encoded, and the test needs no power per colour.
bool oklchNamesExactly(const std::string &text, Rgb colour) {
    static const std::array<std::array<long double, 2>, 256> bounds = [] {
        std::array<std::array<long double, 2>, 256> table{};
        for (int v = 0; v < 256; ++v) {
            table[std::size_t(v)] = {linearFromSrgb((v - 0.5L + 1e-6L) / 255),
                                     linearFromSrgb((v + 0.5L - 1e-6L) / 255)};
        }
        return table;
    }();
    long double l = 0, c = 0, h = 0;
    if (std::sscanf(text.c_str(), "oklch(%Lf%% %Lf %Lf)", &l, &c, &h) != 3) {
        return false;
    }
    const Coordinates<long double> linear =
        linearSrgbFromOklab(oklabFromOklch<long double>({l / 100, c, h}));
    const std::array<int, 3> wanted{colour.red, colour.green, colour.blue};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto &[low, high] = bounds[std::size_t(wanted[i])];
        if (!(linear[i] > low && linear[i] < high)) {
            return false;
        }
    }
    return true;
}

// All 16,777,216 colours take seconds in an optimised build. Unoptimised, under the sanitizers
// or on Windows, the test takes every 97th colour instead: 97 is prime, so the sample still meets
// every value of every channel.
// Under Wine, where the C library's number reading is far slower, the sample too: the Linux run
// holds every colour, and this one that the Windows build reads as the Linux one does.
#if defined(MORVANE_SANITIZED) || !defined(__OPTIMIZE__) || defined(_WIN32)
constexpr int colourStride = 97;
#else
constexpr int colourStride = 1;
#endif

class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void everyColourReadsBack_data() {
        QTest::addColumn<CopyForm>("form");
        QTest::addColumn<Exact>("exact");
        QTest::newRow("six digits")
            << CopyForm([](Rgb c) { return colourHexText(c); }) << Exact(wholeChannels);
        QTest::newRow("#") << CopyForm(styleHexText) << Exact(wholeChannels);
        QTest::newRow("rgb()") << CopyForm(styleRgbText) << Exact(wholeChannels);
        QTest::newRow("hsl()") << CopyForm(styleHslText) << Exact(hslNamesExactly);
        QTest::newRow("oklch()") << CopyForm(styleOklchText) << Exact(oklchNamesExactly);
    }
    void everyColourReadsBack() {
        QFETCH(CopyForm, form);
        QFETCH(Exact, exact);
        QElapsedTimer timer;
        timer.start();
        // The colours dealt out among a few threads in turn; each gives back the first text of
        // its share that does not read back, if any.
        const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 6);
        std::vector<std::future<std::optional<std::string>>> failures;
        for (int t = 0; t < threads; ++t) {
            failures.push_back(std::async(std::launch::async, [=]() -> std::optional<std::string> {
                for (int n = t * colourStride; n <= 0xFFFFFF; n += threads * colourStride) {
                    const Rgb colour{n >> 16, (n >> 8) & 0xFF, n & 0xFF};
                    const std::string text = form(colour);
                    if (parseColour(text) != colour) {
                        return text + " does not read back as " + colourHexText(colour);
                    }
                    if (!exact(text, colour)) {
                        return text + " does not name " + colourHexText(colour) + " exactly";
                    }
                }
                return std::nullopt;
            }));
        }
        for (auto &failure : failures) {
            if (const std::optional<std::string> text = failure.get()) {
                QFAIL(text->c_str());
            }
        }
        qInfo("%d colours in %lld ms", (0xFFFFFF / colourStride) + 1, timer.elapsed());
    }
};

QTEST_GUILESS_MAIN(TestRoundTrip)
#include "tst_roundtrip.moc"
