// What the main window paints: the swatch, the read-out and the 32 cells, read back from the
// window's image and from the labels.
#include "colour/hex.h"
#include "colour/series.h"
#include "colour/vision.h"
#include "support/form1fixture.h"
#include "ui/controls/channelbar.h"
#include "ui/controls/note.h"
#include "ui/controls/picturebox.h"
#include "ui/main/chartbox.h"

#include <QClipboard>
#include <QRadioButton>

using testsupport::Form1Fixture;
using testsupport::hex;

namespace {

// Every cell's label names the colour painted in its box.
void verifyCellsMatchTheirCaptions(const Form1Fixture &f) {
    const QImage image = f.form->grab().toImage();
    for (int i = 1; i <= 32; ++i) {
        const QColor painted =
            image.pixelColor(f.rectInWindow(QString("Picture1(%1)").arg(i)).center());
        QCOMPARE(hex(painted.red(), painted.green(), painted.blue()), f.caption(i));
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
            QCOMPARE(f.caption(i), hex(8 * (i - 1), 0, 0));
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
            QCOMPARE(f.caption(i),
                     QString::fromStdString(colour::colourHexText((*cells)[std::size_t(i - 1)])));
        }
        QCOMPARE(f.caption(16), QString("ED8604"));
        verifyCellsMatchTheirCaptions(f);
    }

    // A channel other than 1, 2 and 3 renews the swatch and the read-out and leaves the cells.
    void channelWithoutSeriesKeepsTheCells() {
        FORM1_FIXTURE(f);
        f.form->RefreshChart(10, 20, 30, 2, 5);
        QStringList before;
        for (int i = 1; i <= 32; ++i) {
            before << f.caption(i);
        }
        const QColor cellBefore = f.paintedColour("Picture1(9)");
        f.form->RefreshChart(200, 100, 50, 7, 5);
        QCOMPARE(f.text("Label40"), QString("C86432"));
        QCOMPARE(f.paintedColour("Picture34"), QColor(200, 100, 50));
        for (int i = 1; i <= 32; ++i) {
            QCOMPARE(f.caption(i), before[i - 1]);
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
            QVERIFY(QRegularExpression("^[0-9A-F]{6}$").match(f.caption(i)).hasMatch());
        }
        QCOMPARE(f.caption(1), f.text("Label40"));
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
        f.chart()->focusCell(from);
        QTRY_COMPARE(f.focusedCell(), std::optional(from));
        for (int key : keys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        }
        QCOMPARE(QApplication::focusWidget(), f.chart());
        QCOMPARE(f.focusedCell(), std::optional(to));
    }

    // A click gives a cell the focus, with either button; a click on a caption or between the
    // cells gives it to the chart itself, as a caption takes none.
    void aClickGivesTheFocus_data() {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("focused");
        QTest::newRow("a cell") << "Picture1(5)"
                                << "Picture1(5)";
        QTest::newRow("the last cell") << "Picture1(32)"
                                       << "Picture1(32)";
        QTest::newRow("a caption") << "Label1(5)"
                                   << "MainPic";
        QTest::newRow("between the cells") << "MainPic"
                                           << "MainPic";
    }
    void aClickGivesTheFocus() {
        QFETCH(QString, clicked);
        QFETCH(QString, focused);
        FORM1_FIXTURE(f);
        f.focus("Picture1(9)");
        QTRY_COMPARE(f.focusedName(), QString("Picture1(9)"));
        f.click(clicked);
        QCOMPARE(f.focusedName(), focused);
        // The focus mark shows on the cell clicked, and on no other.
        const QImage image = f.form->grab().toImage();
        for (const char *cell : {"Picture1(5)", "Picture1(9)", "Picture1(32)"}) {
            const QPoint mark = f.rectInWindow(cell).topLeft() + QPoint(1, 1);
            QCOMPARE(image.pixelColor(mark) == QColor(Qt::black), focused == cell);
        }
    }

    // V steps the painted chart and swatch through the colour-vision views and back to normal
    // vision; the submenu checks the one shown and says it, as the chart's description does.
    // Only the pixels change: the captions, the read-out, Ctrl+C and the chart's image copy stay
    // the true colours. In the range box V is a refused character, as typed there.
    void vShowsTheChartAsEachViewerSeesIt() {
        FORM1_FIXTURE(f);
        testsupport::showWorkedExample(f);
        const auto viewIs = [&f](colour::Vision vision) {
            const QImage image = f.form->grab().toImage();
            const colour::ColourNumber swatch = f.child<ui::PictureBox>("Picture34")->backColor();
            for (const auto &[name, shown] :
                 {std::pair{"Picture34", swatch},
                  std::pair{"Picture1(1)", f.chart()->Picture1(1).backColor},
                  std::pair{"Picture1(16)", f.chart()->Picture1(16).backColor},
                  std::pair{"Picture1(32)", f.chart()->Picture1(32).backColor}}) {
                const colour::Rgb seen = colour::seenAs(colour::rgbOf(shown), vision);
                const QColor painted =
                    image.pixelColor(f.rectInWindow(name).center() * image.devicePixelRatio());
                if (painted != QColor(seen.red, seen.green, seen.blue)) {
                    return false;
                }
            }
            return true;
        };
        QVERIFY(viewIs(colour::Vision::Normal));
        f.child("hsbRed")->setFocus();
        QTest::keyClick(f.child("hsbRed"), Qt::Key_V);
        QVERIFY(viewIs(colour::Vision::Protanopia));
        QTest::keyClick(f.child("hsbRed"), Qt::Key_V);
        QVERIFY(viewIs(colour::Vision::Deuteranopia));
        QVERIFY(!viewIs(colour::Vision::Normal));
        QCOMPARE(f.child("MainPic")->accessibleDescription(),
                 QString("Chart viewed as deuteranopia"));
        auto *note = qobject_cast<QLabel *>(ui::noteShown());
        QVERIFY(note);
        QCOMPARE(note->text(), QString("Chart viewed as deuteranopia"));
        QCOMPARE(f.form->windowTitle(), QString("Morvane RGB - Hex Color Chart Maker"));

        // The true colours, wherever they are told or copied.
        QCOMPARE(f.text("Label40"), QString("ED86C7"));
        QCOMPARE(f.caption(2), QString("ED86CB"));
        f.chart()->focusCell(2);
        QTRY_COMPARE(f.focusedCell(), std::optional(2));
        QTest::keyClick(f.chart(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("ED86CB"));
        const QImage copied = f.chart()->trueColourImage();
        QCOMPARE(copied.pixelColor(f.spot("Picture1(2)").centre() * copied.devicePixelRatio()),
                 QColor(0xED, 0x86, 0xCB));
        QVERIFY(viewIs(colour::Vision::Deuteranopia));

        // In the range box V types, and is refused: the step goes to 8 and the view stays.
        f.child("Text1")->setFocus();
        const int beeps = f.beeps;
        QTest::keyClick(f.child("Text1"), Qt::Key_V);
        QCOMPARE(f.beeps, beeps + 1);
        QCOMPARE(f.form->chartStep(), 8);
        QVERIFY(viewIs(colour::Vision::Deuteranopia));

        f.child("hsbRed")->setFocus();
        QTest::keyClick(f.child("hsbRed"), Qt::Key_V);
        QVERIFY(viewIs(colour::Vision::Tritanopia));
        QTest::keyClick(f.child("hsbRed"), Qt::Key_V);
        QVERIFY(viewIs(colour::Vision::Achromatopsia));
        QTest::keyClick(f.child("hsbRed"), Qt::Key_V);
        QVERIFY(viewIs(colour::Vision::Normal));
        QCOMPARE(f.child("MainPic")->accessibleDescription(), QString());
    }
};

QTEST_MAIN(TestForm1Chart)
#include "tst_form1chart.moc"
