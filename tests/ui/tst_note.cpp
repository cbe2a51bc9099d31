// Where a note stands: never over what it speaks of, below it where the screen has room and
// above it where it has none, kept on the screen; and in the window, never over the colour
// editor, the swatch or its read-out.
#include "support/form1fixture.h"
#include "ui/controls/note.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

using namespace testsupport;

class TestNote : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareTestApplication(); }

    void notePlace_data() {
        QTest::addColumn<QRect>("clear");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("place");
        const QSize size(100, 20);
        const QRect screen(0, 0, 800, 600);
        QTest::newRow("room below: below, two pixels down, at the left edge")
            << QRect(50, 100, 60, 30) << screen << QRect(QPoint(50, 132), size);
        QTest::newRow("no room below: above")
            << QRect(50, 570, 60, 30) << screen << QRect(QPoint(50, 548), size);
        QTest::newRow("room neither way: below, kept from nothing")
            << QRect(50, 0, 60, 590) << screen << QRect(QPoint(50, 592), size);
        QTest::newRow("past the right edge: moved left")
            << QRect(750, 100, 40, 30) << screen << QRect(QPoint(700, 132), size);
        QTest::newRow("past the left edge of a screen away from the origin: moved right")
            << QRect(790, 100, 40, 30) << QRect(800, 0, 800, 600) << QRect(QPoint(800, 132), size);
        QTest::newRow("a screen that tells no place: below, unmoved")
            << QRect(750, 590, 40, 30) << QRect() << QRect(QPoint(750, 622), size);
    }
    void notePlace() {
        QFETCH(QRect, clear);
        QFETCH(QRect, area);
        QTEST(ui::notePlace(clear, QSize(100, 20), area), "place");
    }

    // The note about a typed colour and the note about a pasted one, at every scale the tests
    // run at: each leaves the editor, the swatch and the read-out in sight.
    void theNoteLeavesItsControlsInSight_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("typed into the editor") << true;
        QTest::newRow("pasted") << false;
    }
    void theNoteLeavesItsControlsInSight() {
        QFETCH(bool, typed);
        FORM1_FIXTURE(f);
        auto *entry = f.child<QLineEdit>("ColourEntry");
        if (typed) {
            f.child("hsbRed")->setFocus();
            QTest::keyClick(f.child("hsbRed"), Qt::Key_F2);
            QVERIFY(entry->isVisible());
            QTest::keyClicks(entry, "nosuch");
            QTest::keyClick(entry, Qt::Key_Return);
        } else {
            QApplication::clipboard()->setText("nosuch");
            QTest::keyClick(f.child("hsbRed"), Qt::Key_V, Qt::ControlModifier);
        }
        QWidget *note = nullptr;
        QTRY_VERIFY((note = ui::noteShown()));
        const QRect noteRect(note->pos(), note->size());
        const auto global = [](const QWidget *w) {
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        };
        for (const char *name : {"Picture34", "Label40"}) {
            QVERIFY2(!noteRect.intersects(global(f.child(name))), name);
        }
        if (typed) {
            QVERIFY(entry->isVisible());
            QVERIFY(!noteRect.intersects(global(entry)));
        }
        note->hide();
    }

    // A note wider than the screen keeps all its words on it, wrapped to the screen's width.
    void aNoteWiderThanTheScreenWrapsOnIt() {
        FORM1_FIXTURE(f);
        QWidget *at = f.child("Picture34");
        const QRect screen = at->screen()->availableGeometry();
        const QString word = "ED86C7 ";
        const QString text =
            word.repeated(int(2 * screen.width() / at->fontMetrics().horizontalAdvance(word)));
        ui::showNote(at, text);
        auto *note = qobject_cast<QLabel *>(ui::noteShown());
        QVERIFY(note);
        // Where it stands as the program placed it (the test platform adds a frame of its own).
        QVERIFY(screen.contains(QRect(note->pos(), note->size())));
        QVERIFY(note->height() >= 2 * note->fontMetrics().lineSpacing());
        note->hide();
    }
};

QTEST_MAIN(TestNote)
#include "tst_note.moc"
