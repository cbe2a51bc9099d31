// The chart as text: the CSS custom properties, the SCSS variables and the plain hex texts.
#include "colour/charttext.h"
#include "colour/parse.h"
#include "colour/series.h"

#include "colour/rgbtest.h"

#include <QTest>

using namespace colour;

Q_DECLARE_METATYPE(colour::ChartTextForm)

namespace {

// The lines of a text whose every line ends in a newline; a last line without one is kept, so
// that a comparison shows it.
QStringList linesOf(const std::string &text) {
    QStringList lines = QString::fromStdString(text).split('\n');
    if (lines.last().isEmpty()) {
        lines.removeLast();
    } else {
        lines.last() += "<no newline>";
    }
    return lines;
}

} // namespace

using Lines = QList<QPair<int, QString>>; // (line, 1-based; its text)

class TestChartText : public QObject {
    Q_OBJECT
private slots:
    void chartText_data() {
        QTest::addColumn<QList<int>>("colour");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("step");
        QTest::addColumn<ChartTextForm>("form");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<Lines>("lines");
        const QList<int> ed86c7{237, 134, 199};
        const QString blueBy4 = "/* Morvane RGB chart: ED86C7, blue channel, step 4 */";
        QTest::newRow("CSS, blue by 4 from ED86C7") << ed86c7 << 3 << 4 << ChartTextForm::Css << 35
                                                    << Lines{{1, blueBy4},
                                                             {2, ":root {"},
                                                             {3, "  --chart-1: #ED86C7;"},
                                                             {4, "  --chart-2: #ED86CB;"},
                                                             {5, "  --chart-3: #ED86CF;"},
                                                             {17, "  --chart-15: #ED86FF;"},
                                                             {18, "  --chart-16: #ED8604;"},
                                                             {34, "  --chart-32: #ED8644;"},
                                                             {35, "}"}};
        QTest::newRow("SCSS, blue by 4 from ED86C7")
            << ed86c7 << 3 << 4 << ChartTextForm::Scss << 33
            << Lines{{1, blueBy4},
                     {2, "$chart-1: #ED86C7;"},
                     {3, "$chart-2: #ED86CB;"},
                     {17, "$chart-16: #ED8604;"},
                     {33, "$chart-32: #ED8644;"}};
        QTest::newRow("text, blue by 4 from ED86C7")
            << ed86c7 << 3 << 4 << ChartTextForm::Text << 32
            << Lines{{1, "ED86C7"}, {2, "ED86CB"}, {15, "ED86FF"}, {16, "ED8604"}, {32, "ED8644"}};
        QTest::newRow("CSS, red by 8 from F78040")
            << QList<int>{247, 128, 64} << 1 << 8 << ChartTextForm::Css << 35
            << Lines{{1, "/* Morvane RGB chart: F78040, red channel, step 8 */"},
                     {4, "  --chart-2: #FF8040;"},
                     {5, "  --chart-3: #088040;"},
                     {34, "  --chart-32: #F08040;"}};
        QTest::newRow("SCSS, green by 1 from black")
            << QList<int>{0, 0, 0} << 2 << 1 << ChartTextForm::Scss << 33
            << Lines{{1, "/* Morvane RGB chart: 000000, green channel, step 1 */"},
                     {2, "$chart-1: #000000;"},
                     {12, "$chart-11: #000A00;"},
                     {33, "$chart-32: #001F00;"}};
    }
    void chartText() {
        QFETCH(QList<int>, colour);
        QFETCH(int, channel);
        QFETCH(int, step);
        QFETCH(ChartTextForm, form);
        QFETCH(int, lineCount);
        QFETCH(Lines, lines);
        const auto cells = chartSeries(colour[0], colour[1], colour[2], channel, step);
        QVERIFY(cells);
        const QStringList text = linesOf(colour::chartText(
            *cells, Rgb{colour[0], colour[1], colour[2]}, Channel(channel), step, form));
        QCOMPARE(text.size(), lineCount);
        for (const auto &[line, expected] : lines) {
            QCOMPARE(text[line - 1], expected);
        }
    }

    // Pasted back, each line of the CSS and of the text reads as its own cell: the cells are in
    // order, one a line, in forms that style sheets read.
    void eachCellLineReadsBackAsItsCell_data() {
        QTest::addColumn<ChartTextForm>("form");
        QTest::addColumn<int>("firstCellLine");
        QTest::newRow("CSS") << ChartTextForm::Css << 3;
        QTest::newRow("text") << ChartTextForm::Text << 1;
    }
    void eachCellLineReadsBackAsItsCell() {
        QFETCH(ChartTextForm, form);
        QFETCH(int, firstCellLine);
        const auto cells = chartSeries(10, 248, 20, 2, 8); // wraps at cell 2
        QVERIFY(cells);
        const QStringList text =
            linesOf(colour::chartText(*cells, Rgb{10, 248, 20}, Channel::Green, 8, form));
        for (int cell = 1; cell <= chartCellCount; ++cell) {
            const QString line = text.value(firstCellLine + cell - 2);
            QCOMPARE(parseColour(line.toStdString()), std::optional((*cells)[cell - 1]));
        }
    }
};

QTEST_GUILESS_MAIN(TestChartText)
#include "tst_charttext.moc"
