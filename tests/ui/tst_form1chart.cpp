// What the main window paints: the swatch, the read-out and the 32 cells, read back from the
// window's image and from the labels.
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

    // The worked examples, made with the controls: the About window's (ED86C7, blue, step 4),
    // and red by 8 from 247, where 255 is shown and 263 comes back as 8.
    void workedExamples_data() {
        QTest::addColumn<QColor>("current");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("stepKey");
        QTest::addColumn<QStringList>("captions"); // "cell=caption"
        QTest::newRow("ED86C7, blue by 4")
            << QColor(237, 134, 199) << "Option3" << int(Qt::Key_4)
            << QStringList{"1=ED86C7",  "2=ED86CB",  "3=ED86CF",  "14=ED86FB",
                           "15=ED86FF", "16=ED8604", "17=ED8608", "32=ED8644"};
        QTest::newRow("red by 8 wraps past 255")
            << QColor(247, 128, 64) << "Option1" << int(Qt::Key_8)
            << QStringList{"1=F78040", "2=FF8040",  "3=088040",
                           "4=108040", "31=E88040", "32=F08040"};
    }
    void workedExamples() {
        QFETCH(QColor, current);
        QFETCH(QString, option);
        QFETCH(int, stepKey);
        QFETCH(QStringList, captions);
        FORM1_FIXTURE(f);
        f.child<ui::ChannelBar>("hsbRed")->setValue(current.red());
        f.child<ui::ChannelBar>("hsbGreen")->setValue(current.green());
        f.child<ui::ChannelBar>("hsbBlue")->setValue(current.blue());
        QTest::mouseClick(f.child(option), Qt::LeftButton);
        QTest::keyClick(f.child("Text1"), Qt::Key(stepKey));
        QCOMPARE(f.text("Label40"), hex(current.red(), current.green(), current.blue()));
        QCOMPARE(f.paintedColour("Picture34"), current);
        for (const QString &entry : captions) {
            const QStringList cell = entry.split('=');
            QCOMPARE(f.text("Label1(" + cell[0] + ")"), cell[1]);
        }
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
};

QTEST_MAIN(TestForm1Chart)
#include "tst_form1chart.moc"
