// What the main window does with a pick from the screen, whatever way the desktop offers: the
// preview while it runs, the colour adopted through the bars, a cancel that leaves everything as
// it was, a desktop that offers none, and the keys that start one. The ways themselves are
// tested on a real X server and against the desktop's portal.
#include "support/form1fixture.h"
#include "ui/controls/channelbar.h"
#include "ui/controls/note.h"
#include "ui/platform/screenpicker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

using testsupport::bars;

namespace {

// A pick the test drives: it starts when asked and ends when the test says.
class FakePicker final : public ui::ScreenPicker {
public:
    using ScreenPicker::ScreenPicker;
    static inline FakePicker *last = nullptr;
    int starts = 0;
    bool isRunning = false;
    void start(QWidget *) override {
        ++starts;
        isRunning = true;
    }
    bool running() const override { return isRunning; }
    void end() { isRunning = false; }
};

QStringList captions(const testsupport::Form1Fixture &f) {
    QStringList texts{f.text("Label40")};
    for (int i = 1; i <= 32; ++i) {
        texts << f.caption(i);
    }
    return texts;
}

} // namespace

class TestForm1Pick : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        testsupport::prepareTestApplication();
        ui::setScreenPickerFactory([](QObject *parent) {
            auto picker = std::make_unique<FakePicker>(parent);
            FakePicker::last = picker.get();
            return picker;
        });
    }
    void cleanupTestCase() { ui::setScreenPickerFactory({}); }

    // The preview follows the pointer and leaves the bars; a click adopts the colour through
    // the bars, the channel and the step staying.
    void aPickPreviewsThenAdopts() {
        FORM1_FIXTURE(f);
        testsupport::showWorkedExample(f);
        f.child("hsbRed")->setFocus();
        QTest::keyClick(f.child("hsbRed"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(FakePicker::last->starts, 1);
        emit FakePicker::last->hovered({1, 2, 3});
        QCOMPARE(f.text("Label40"), QString("010203"));
        QCOMPARE(f.paintedColour("Picture34"), QColor(1, 2, 3));
        QCOMPARE(f.caption(2), QString("010207"));
        QCOMPARE(bars(f), (QList<int>{237, 134, 199}));
        // A second start while one runs does nothing.
        QTest::keyClick(f.child("hsbRed"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(FakePicker::last->starts, 1);
        FakePicker::last->end();
        emit FakePicker::last->picked({237, 134, 199});
        QCOMPARE(bars(f), (QList<int>{237, 134, 199}));
        QCOMPARE(f.text("Label40"), QString("ED86C7"));
        QCOMPARE(f.caption(2), QString("ED86CB"));
        emit FakePicker::last->picked({10, 20, 30});
        QCOMPARE(bars(f), (QList<int>{10, 20, 30}));
        QCOMPARE(f.form->channelChoice(), 3.0);
        QCOMPARE(f.form->chartStep(), 4);
    }

    // A pick taken with Shift also copies the six digits of the colour taken, whatever has the
    // focus; one without leaves the clipboard alone.
    void aPickWithShiftCopiesTheColourTaken() {
        FORM1_FIXTURE(f);
        testsupport::showWorkedExample(f);
        f.focus("Picture1(5)");
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(f.chart(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        FakePicker::last->end();
        emit FakePicker::last->picked({10, 20, 30}, false);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
        QTest::keyClick(f.chart(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        FakePicker::last->end();
        emit FakePicker::last->picked({1, 2, 3}, true);
        QCOMPARE(bars(f), (QList<int>{1, 2, 3}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("010203"));
    }

    // A cancel, or a desktop that offers no picker, leaves everything exactly as the bars have
    // it; the second beeps and says why at the swatch.
    void aCancelLeavesEverythingAsItWas_data() {
        QTest::addColumn<bool>("unavailable");
        QTest::newRow("cancelled") << false;
        QTest::newRow("no picker") << true;
    }
    void aCancelLeavesEverythingAsItWas() {
        QFETCH(bool, unavailable);
        FORM1_FIXTURE(f);
        testsupport::showWorkedExample(f);
        const QStringList before = captions(f);
        const QImage painted = f.form->grab().toImage();
        QTest::keyClick(f.child("Command1"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        emit FakePicker::last->hovered({200, 100, 50});
        QVERIFY(captions(f) != before);
        FakePicker::last->end();
        if (unavailable) {
            emit FakePicker::last->unavailable("No picker here.");
        } else {
            emit FakePicker::last->cancelled();
        }
        QCOMPARE(captions(f), before);
        QCOMPARE(bars(f), (QList<int>{237, 134, 199}));
        QCOMPARE(f.form->grab().toImage(), painted);
        QCOMPARE(f.beeps, unavailable ? 1 : 0);
        auto *note = qobject_cast<QLabel *>(ui::noteShown());
        QCOMPARE(note != nullptr, unavailable);
        if (note) {
            QCOMPARE(note->text(), QString("No picker here."));
            note->hide();
        }
    }

    // In the range box Ctrl+Shift+P stays a refused typed character: no pick starts.
    void ctrlShiftPInTheRangeBoxIsATypedCharacter() {
        FORM1_FIXTURE(f);
        QTest::keyClick(f.child("Text1"), Qt::Key_5);
        QTest::keyClick(f.child("Text1"), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(FakePicker::last->starts, 0);
        QCOMPARE(f.child<QLineEdit>("Text1")->text(), QString("8"));
        QCOMPARE(f.beeps, 1);
    }
};

QTEST_MAIN(TestForm1Pick)
#include "tst_form1pick.moc"
