// What one redraw costs: the chart computation alone, a full redraw through the main window
// (the swatch, the read-out and 32 cells: 66 control updates), and a redraw with the repaint of
// the window. Prints figures; it is not a test and sets no limit.
//   bench_redraw [iterations]   (default 20000; a short run still exercises every path)
#include "colour/hex.h"
#include "colour/series.h"
#include "ui/fonts.h"
#include "ui/main/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

template <typename Work> double microsecondsEach(long iterations, Work &&work) {
    QElapsedTimer timer;
    timer.start();
    for (long i = 0; i < iterations; ++i) {
        work(i);
    }
    return double(timer.nsecsElapsed()) / 1000.0 / double(iterations);
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The main window reads the settings at start-up: keep the user's own out of it.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    ui::installProductFonts();
    const long iterations = argc > 1 ? std::stol(argv[1]) : 20000;

    std::size_t sink = 0;
    const double compute = microsecondsEach(iterations, [&](long i) {
        const int v = int(i % 256);
        const auto cells = colour::chartSeries(v, 255 - v, v / 2, 1 + int(i % 3), 1 + int(i % 8));
        for (const colour::Rgb &c : *cells) {
            sink += colour::colourHexText(c.red, c.green, c.blue).size();
            sink += std::size_t(colour::colourNumber(c.red, c.green, c.blue));
        }
    });

    ui::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the main window did not show\n");
        return 1;
    }
    const auto redraw = [&](long i) {
        const int v = int(i % 256);
        form.RefreshChart(std::int16_t(v), std::int16_t(255 - v), std::int16_t(v / 2),
                          std::int16_t(1 + i % 3), std::int16_t(1 + i % 8));
    };
    const double full = microsecondsEach(iterations, redraw);
    const long repaints = std::max(1L, iterations / 10);
    // As the event loop paints: only what the redraw marked as changed.
    const double withUpdate = microsecondsEach(repaints, [&](long i) {
        redraw(i);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    });
    const double withRepaint = microsecondsEach(repaints, [&](long i) {
        redraw(i);
        form.repaint();
    });

    const long before = residentKilobytes();
    microsecondsEach(iterations, redraw);
    const long after = residentKilobytes();

    std::printf("chart computation (32 cells, numbers and hex texts): %8.2f us\n", compute);
    std::printf("full redraw through the main window:                 %8.2f us\n", full);
    std::printf("full redraw and paint of what it changed:            %8.2f us\n", withUpdate);
    std::printf("full redraw and repaint of the whole window:         %8.2f us\n", withRepaint);
    std::printf("resident memory over %ld further redraws:            %ld kB -> %ld kB\n",
                iterations, before, after);
    return sink == 0 ? 2 : 0;
}
