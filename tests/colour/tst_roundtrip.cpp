// Every colour, copied in each form the program copies it in, reads back through the paste
// parser as the very same colour.
#include "colour/hex.h"
#include "colour/parse.h"

#include "colour/rgbtest.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <future>
#include <thread>
#include <vector>

using namespace colour;

using CopyForm = std::string (*)(Rgb);
Q_DECLARE_METATYPE(CopyForm)

// All 16,777,216 colours take seconds in an optimised build. Unoptimised, or under the
// sanitizers, the test takes every 97th colour instead: 97 is prime, so the sample still meets
// every value of every channel.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define MORVANE_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_SANITIZED
#endif
#if defined(MORVANE_SANITIZED) || !defined(__OPTIMIZE__)
constexpr int colourStride = 97;
#else
constexpr int colourStride = 1;
#endif

class TestRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void everyColourReadsBack_data() {
        QTest::addColumn<CopyForm>("form");
        QTest::newRow("six digits") << CopyForm([](Rgb c) { return colourHexText(c); });
        QTest::newRow("#") << CopyForm(styleHexText);
        QTest::newRow("rgb()") << CopyForm(styleRgbText);
        QTest::newRow("hsl()") << CopyForm(styleHslText);
    }
    void everyColourReadsBack() {
        QFETCH(CopyForm, form);
        QElapsedTimer timer;
        timer.start();
        // The colours dealt out among a few threads in turn; each gives back the first text of
        // its share that does not read back, if any.
        const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
        std::vector<std::future<std::optional<std::string>>> failures;
        for (int t = 0; t < threads; ++t) {
            failures.push_back(std::async(std::launch::async, [=]() -> std::optional<std::string> {
                for (int n = t * colourStride; n <= 0xFFFFFF; n += threads * colourStride) {
                    const Rgb colour{n >> 16, (n >> 8) & 0xFF, n & 0xFF};
                    const std::string text = form(colour);
                    if (parseColour(text) != colour) {
                        return text + " does not read back as " + colourHexText(colour);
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
