// What the main window paints: the swatch, the read-out and the 32 cells, read back from the
// window's image and from the labels.
#include "colour/hex.h"
#include "colour/series.h"
#include "support/form1fixture.h"
#include "ui/controls/channelbar.h"

#include <QRadioButton>

using testsupport::Form1Fixture;
using testsupport::hex;

namespace {

// Every cell's label names the colour painted in its box.
void verifyCellsMatchTheirCaptions(const Form1Fixture &f) {
    const QImage image = f.form->grab().toImage();
    for (int i = 1; i <= 32; ++i) {
        QWidget *cell = f.child(QString("Picture1(%1)").arg(i));
        const QColor painted = image.pixelColor(cell->mapTo(f.form.get(), cell->rect().center()));
        QCOMPARE(hex(painted.red(), painted.green(), painted.blue()),
                 f.text(QString("Label1(%1)").arg(i)));
    }
}

} // namespace

class TestForm1Chart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    void firstDrawingStepsRedByEightFromBlack() {
        FORM1_FIXTURE(f);
        QCOMPARE(f.text("Label40"), QString("000000"));
        QCOMPARE(f.paintedColour("Picture34"), QColor(0, 0, 0));
        for (int i = 1; i <= 32; ++i) {
            QCOMPARE(f.text(QString("Label1(%1)").arg(i)), hex(8 * (i - 1), 0, 0));
        }
        verifyCellsMatchTheirCaptions(f);
    }

    // The controls wire the chart's rule (whose worked charts tst_series holds): the About
    // window's example (ED86C7, blue by 4) made with the bars, an option and the box shows the
    // rule's 32 cells, each painted in the colour its caption names.
    void theControlsMakeTheRulesChart() {
        FORM1_FIXTURE(f);
        testsupport::showWorkedExample(f);
        QCOMPARE(f.text("Label40"), QString("ED86C7"));
        QCOMPARE(f.paintedColour("Picture34"), QColor(237, 134, 199));
        const std::optional<colour::ChartCells> cells = colour::chartSeries(237, 134, 199, 3, 4);
        QVERIFY(cells);
        for (int i = 1; i <= 32; ++i) {
            QCOMPARE(f.text(QString("Label1(%1)").arg(i)),
                     QString::fromStdString(colour::colourHexText((*cells)[std::size_t(i - 1)])));
        }
        QCOMPARE(f.text("Label1(16)"), QString("ED8604"));
        verifyCellsMatchTheirCaptions(f);
    }

    // A channel other than 1, 2 and 3 renews the swatch and the read-out and leaves the cells.
    void channelWithoutSeriesKeepsTheCells() {
        FORM1_FIXTURE(f);
        f.form->RefreshChart(10, 20, 30, 2, 5);
        QStringList before;
        for (int i = 1; i <= 32; ++i) {
            before << f.text(QString("Label1(%1)").arg(i));
        }
        const QColor cellBefore = f.paintedColour("Picture1(9)");
        f.form->RefreshChart(200, 100, 50, 7, 5);
        QCOMPARE(f.text("Label40"), QString("C86432"));
        QCOMPARE(f.paintedColour("Picture34"), QColor(200, 100, 50));
        for (int i = 1; i <= 32; ++i) {
            QCOMPARE(f.text(QString("Label1(%1)").arg(i)), before[i - 1]);
        }
        QCOMPARE(f.paintedColour("Picture1(9)"), cellBefore);
    }

    // Steps that only a damaged store brings still paint six-digit captions and matching colours.
    void oddStepsPaintSoundCells_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("256") << 256;
        QTest::newRow("32767") << 32767;
        QTest::newRow("-32768") << -32768;
    }
    void oddStepsPaintSoundCells() {
        QFETCH(int, step);
        FORM1_FIXTURE(f);
        f.form->RefreshChart(255, 0, 3, 3, std::int16_t(step));
        for (int i = 1; i <= 32; ++i) {
            QVERIFY(QRegularExpression("^[0-9A-F]{6}$")
                        .match(f.text(QString("Label1(%1)").arg(i)))
                        .hasMatch());
        }
        QCOMPARE(f.text("Label1(1)"), f.text("Label40"));
        verifyCellsMatchTheirCaptions(f);
    }

    // The keys move the focus between the cells as they stand on the screen, four columns of
    // eight, cell 1 at the top of the first, and never wrap at an edge.
    void keysMoveTheFocusBetweenCells_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("to");
        QTest::newRow("down then right") << 1 << QList<int>{Qt::Key_Down, Qt::Key_Right} << 10;
        QTest::newRow("left") << 10 << QList<int>{Qt::Key_Left} << 2;
        QTest::newRow("up") << 10 << QList<int>{Qt::Key_Up} << 9;
        QTest::newRow("left at the first column") << 3 << QList<int>{Qt::Key_Left} << 3;
        QTest::newRow("right at the last column") << 27 << QList<int>{Qt::Key_Right} << 27;
        QTest::newRow("up at the top row") << 17 << QList<int>{Qt::Key_Up} << 17;
        QTest::newRow("down at the bottom row") << 16 << QList<int>{Qt::Key_Down} << 16;
        QTest::newRow("home") << 20 << QList<int>{Qt::Key_Home} << 1;
        QTest::newRow("end") << 5 << QList<int>{Qt::Key_End} << 32;
        QTest::newRow("page up") << 20 << QList<int>{Qt::Key_PageUp} << 17;
        QTest::newRow("page down") << 20 << QList<int>{Qt::Key_PageDown} << 24;
        QTest::newRow("tab keeps the window's order") << 8 << QList<int>{Qt::Key_Tab} << 9;
    }
    void keysMoveTheFocusBetweenCells() {
        QFETCH(int, from);
        QFETCH(QList<int>, keys);
        QFETCH(int, to);
        FORM1_FIXTURE(f);
        f.child(QString("Picture1(%1)").arg(from))->setFocus();
        QTRY_VERIFY(f.child(QString("Picture1(%1)").arg(from))->hasFocus());
        for (int key : keys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        }
        QCOMPARE(QApplication::focusWidget(), f.child(QString("Picture1(%1)").arg(to)));
    }
};

QTEST_MAIN(TestForm1Chart)
#include "tst_form1chart.moc"
