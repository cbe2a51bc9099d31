// The chart series: the wrap rule, the worked charts and steps that only a damaged store brings.
#include "colour/hex.h"
#include "colour/series.h"

#include <QTest>

using namespace colour;

namespace {

// The varied channel's value in cell `cell` (1-based) of a series.
int varied(const ChartCells &cells, int cell, Channel channel) {
    const Rgb &c = cells[cell - 1];
    return channel == Channel::Red ? c.red : channel == Channel::Green ? c.green : c.blue;
}

QString caption(const ChartCells &cells, int cell) {
    const Rgb &c = cells[cell - 1];
    return QString::fromStdString(colourHexText(c.red, c.green, c.blue));
}

} // namespace

using CellTexts = QList<QPair<int, QString>>;

class TestSeries : public QObject {
    Q_OBJECT
private slots:
    void wrapChannel_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("wrapped");
        QTest::newRow("255 is not wrapped") << 255 << 255;
        QTest::newRow("256 becomes 1, not 0") << 256 << 1;
        QTest::newRow("263 becomes 8, not 7") << 263 << 8;
        QTest::newRow("0 stays") << 0 << 0;
        QTest::newRow("510 once around twice") << 510 << 255;
        QTest::newRow("511") << 511 << 1;
        QTest::newRow("-1 comes up to 254") << -1 << 254;
        QTest::newRow("-255 comes up to 0") << -255 << 0;
        QTest::newRow("largest sum") << 255 + 32767 << 127; // 33022 - 129 * 255
        QTest::newRow("smallest sum") << -32768 << 127;     // -32768 + 129 * 255
    }
    void wrapChannel() {
        QFETCH(int, value);
        QFETCH(int, wrapped);
        QCOMPARE(colour::wrapChannel(value), wrapped);
    }

    // Cells of the worked charts: (cell, caption).
    void workedCharts_data() {
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("step");
        QTest::addColumn<CellTexts>("cells");
        QTest::newRow("blue by 4 from ED86C7")
            << 237 << 134 << 199 << 3 << 4
            << CellTexts{{1, "ED86C7"},  {2, "ED86CB"},  {3, "ED86CF"},  {14, "ED86FB"},
                         {15, "ED86FF"}, {16, "ED8604"}, {17, "ED8608"}, {32, "ED8644"}};
        QTest::newRow("red by 8 from F78040")
            << 247 << 128 << 64 << 1 << 8
            << CellTexts{{1, "F78040"}, {2, "FF8040"},  {3, "088040"},
                         {4, "108040"}, {31, "E88040"}, {32, "F08040"}};
        QTest::newRow("red by 8 from black, no wrap")
            << 0 << 0 << 0 << 1 << 8
            << CellTexts{
                   {1, "000000"}, {2, "080000"}, {3, "100000"}, {31, "F00000"}, {32, "F80000"}};
        QTest::newRow("green by 8 from 248: 256 becomes 1")
            << 10 << 248 << 20 << 2 << 8 << CellTexts{{1, "0AF814"}, {2, "0A0114"}, {3, "0A0914"}};
        QTest::newRow("blue by 1 from 255")
            << 1 << 2 << 255 << 3 << 1
            << CellTexts{{1, "0102FF"}, {2, "010201"}, {3, "010202"}, {32, "01021F"}};
        // A step that only a damaged store brings.
        QTest::newRow("red by -1 from 1: down to 0, then round to 254")
            << 1 << 0 << 0 << 1 << -1 << CellTexts{{1, "010000"}, {2, "000000"}, {3, "FE0000"}};
    }
    void workedCharts() {
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(int, channel);
        QFETCH(int, step);
        QFETCH(CellTexts, cells);
        const auto series = chartSeries(red, green, blue, channel, step);
        QVERIFY(series);
        for (const auto &[cell, text] : cells) {
            QCOMPARE(caption(*series, cell), text);
        }
    }

    // For every start and every step of 1 to 255 the series is the closed form
    // ((s + (k - 1) * step - 1) mod 255) + 1, cell 1 excepted when it starts at 0; the two
    // channels not chosen never move.
    void seriesFollowsTheClosedForm() {
        for (int channel = 1; channel <= 3; ++channel) {
            const Channel c = static_cast<Channel>(channel);
            for (int start = 0; start <= 255; start += 3) {
                for (int step = 1; step <= 255; ++step) {
                    const Rgb base{c == Channel::Red ? start : 40, c == Channel::Green ? start : 90,
                                   c == Channel::Blue ? start : 200};
                    const auto series = chartSeries(base.red, base.green, base.blue, channel, step);
                    QVERIFY(series);
                    QCOMPARE((*series)[0], base);
                    for (int k = 2; k <= chartCellCount; ++k) {
                        const int expected = ((start + (k - 1) * step - 1) % 255) + 1;
                        if (varied(*series, k, c) != expected) {
                            QFAIL(qPrintable(QString("channel %1 start %2 step %3 cell %4: %5")
                                                 .arg(channel)
                                                 .arg(start)
                                                 .arg(step)
                                                 .arg(k)
                                                 .arg(varied(*series, k, c))));
                        }
                        Rgb others = (*series)[k - 1];
                        (c == Channel::Red     ? others.red
                         : c == Channel::Green ? others.green
                                               : others.blue) = start;
                        QCOMPARE(others, base);
                    }
                }
            }
        }
    }

    void stepZeroPaintsTheCurrentColourThroughout() {
        const auto series = chartSeries(12, 34, 56, 2, 0);
        QVERIFY(series);
        for (const Rgb &cell : *series) {
            QCOMPARE(cell, (Rgb{12, 34, 56}));
        }
    }

    // Steps that only a damaged store can bring still give channel values in 0..255.
    void oddStepsStayInRange_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("-1") << -1;
        QTest::newRow("-8") << -8;
        QTest::newRow("256") << 256;
        QTest::newRow("1000") << 1000;
        QTest::newRow("32767") << 32767;
        QTest::newRow("-32768") << -32768;
    }
    void oddStepsStayInRange() {
        QFETCH(int, step);
        for (int start : {0, 1, 128, 254, 255}) {
            const auto series = chartSeries(start, start, start, 1, step);
            QVERIFY(series);
            QCOMPARE((*series)[0].red, start);
            for (int k = 1; k <= chartCellCount; ++k) {
                const int v = varied(*series, k, Channel::Red);
                QVERIFY2(v >= 0 && v <= 255, qPrintable(QString::number(v)));
                QCOMPARE(caption(*series, k).size(), 6);
            }
        }
    }

    void channelWithoutSeries_data() {
        QTest::addColumn<int>("channel");
        QTest::newRow("0") << 0;
        QTest::newRow("4") << 4;
        QTest::newRow("7") << 7;
        QTest::newRow("-1") << -1;
    }
    void channelWithoutSeries() {
        QFETCH(int, channel);
        QVERIFY(!chartSeries(1, 2, 3, channel, 8));
    }
};

QTEST_GUILESS_MAIN(TestSeries)
#include "tst_series.moc"
