// The nearest colour that passes: what the swatch's and the cells' menus offer where a colour
// falls short of AA or AAA with black or white text.
#include "colour/contrast.h"
#include "colour/oklab.h"
#include "colour/suggest.h"

#include "rgbtest.h"

#include "support/sanitized.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace colour;

Q_DECLARE_METATYPE(colour::Rgb)

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb white{255, 255, 255};
constexpr ContrastTarget targets[] = {{white, 450}, {white, 700}, {black, 450}, {black, 700}};

std::optional<Rgb> some(Rgb c) {
    return c;
}

} // namespace

class TestSuggest : public QObject {
    Q_OBJECT
private slots:
    void worked_data() {
        QTest::addColumn<Rgb>("colour");
        QTest::addColumn<Rgb>("text");
        QTest::addColumn<int>("hundredths");
        QTest::addColumn<std::optional<Rgb>>("nearest");
        QTest::newRow("ED86C7, white text, AA")
            << Rgb{237, 134, 199} << white << 450 << some(Rgb{0xB5, 0x54, 0x93});
        QTest::newRow("777777, white text, AA: one step darker")
            << Rgb{0x77, 0x77, 0x77} << white << 450 << some(Rgb{0x76, 0x76, 0x76});
        QTest::newRow("000080, black text, AAA")
            << Rgb{0, 0, 0x80} << black << 700 << some(Rgb{0x5C, 0x92, 0xFF});
        QTest::newRow("767676 passes with white text: nothing to offer")
            << Rgb{0x76, 0x76, 0x76} << white << 450 << std::optional<Rgb>();
    }
    void worked() {
        QFETCH(Rgb, colour);
        QFETCH(Rgb, text);
        QFETCH(int, hundredths);
        QTEST(nearestPassing(colour, {text, hundredths}), "nearest");
    }

    // A fixed sample of colours, each of the four targets: every suggestion reaches its level on
    // the figure the tooltip shows, and none is offered where the colour reaches it already. For
    // a part of the sample, every colour of the lightness path is tried: none that passes is
    // nearer than the suggestion (the search's early stop loses nothing). The sample is shared
    // out among threads; each keeps the first fault it meets.
    void everySuggestionPassesAndIsNearest() {
// Unoptimised, under the sanitizers or under Wine, a smaller sample.
#if defined(__OPTIMIZE__) && !defined(MORVANE_SANITIZED) && !defined(_WIN32)
        const int sample = 100000;
        const int exhaustive = 200;
#else
        const int sample = 2000;
        const int exhaustive = 10;
#endif
        std::vector<Rgb> colours;
        std::mt19937 random(20270104);
        std::uniform_int_distribution<int> channel(0, 255);
        for (int n = 0; n < sample; ++n) {
            colours.push_back({channel(random), channel(random), channel(random)});
        }
        const auto fault = [](Rgb colour, const ContrastTarget &target, int n,
                              int exhaustive) -> std::string {
            const std::optional<Rgb> nearest = nearestPassing(colour, target);
            const std::string which = colourHexText(colour) + " with " +
                                      colourHexText(target.text) + " at " +
                                      std::to_string(target.hundredths) + ": ";
            if (reachesTarget(colour, target)) {
                return nearest ? which + "offered a colour where it passes" : "";
            }
            if (!nearest) {
                return which + "no suggestion";
            }
            if (shownContrastHundredths(contrastRatio(*nearest, target.text)) < target.hundredths) {
                return which + colourHexText(*nearest) + " falls short";
            }
            if (n >= exhaustive) {
                return "";
            }
            const double distance = deltaEOK(oklabOf(*nearest), oklabOf(colour));
            for (int step = -1000; step <= 1000; ++step) {
                const Rgb other = onLightnessPath(colour, step);
                if (reachesTarget(other, target) &&
                    deltaEOK(oklabOf(other), oklabOf(colour)) < distance) {
                    return which + colourHexText(other) + " is nearer than " +
                           colourHexText(*nearest);
                }
            }
            return "";
        };
        const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
        std::vector<std::string> faults(threads);
        std::vector<std::thread> workers;
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                for (std::size_t n = t; n < colours.size() && faults[t].empty(); n += threads) {
                    for (const ContrastTarget &target : targets) {
                        faults[t] = fault(colours[n], target, int(n), exhaustive);
                        if (!faults[t].empty()) {
                            break;
                        }
                    }
                }
            });
        }
        for (std::thread &worker : workers) {
            worker.join();
        }
        for (const std::string &f : faults) {
            QVERIFY2(f.empty(), f.c_str());
        }
    }
};

QTEST_APPLESS_MAIN(TestSuggest)
#include "tst_suggest.moc"
