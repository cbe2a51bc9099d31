// Dragging a colour out of the main window and dropping one into it: what a drag from the swatch
// and the chart's cells carries, when a press becomes a drag, and which drops the swatch and the
// read-out take, delivered through the window as the window system delivers them.
#include "support/form1fixture.h"
#include "ui/controls/channelbar.h"

#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include <functional>

using testsupport::Form1Fixture;
using testsupport::showWorkedExample;

using testsupport::bars;

namespace {

// What the window answered to a drag brought over the centre of a control and let go there.
struct DragAnswer {
    bool taken = false; // the arrival and the move were accepted
    bool dropped = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Brings a drag of `data` over the centre of `target` (a control, a cell or a caption), moves it a
// pixel, and lets go there, each as an event to the window, which finds the control that takes
// drops under the pointer. As the window system does, it lets go only where the drag was taken, and
// leaves elsewhere. Shift is held, which proposes a move where the source allows one, as dragging
// text out of an editor does.
DragAnswer dragOnto(const Form1Fixture &f, const QString &target, QMimeData &data,
                    Qt::DropActions actions) {
    QWindow *window = f.form->windowHandle();
    const QPoint at = f.rectInWindow(target).center();
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at + QPoint(1, 0), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(window, &move);
    if (!enter.isAccepted() || !move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(window, &leave);
        return {};
    }
    QDropEvent drop(at + QPoint(1, 0), actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(window, &drop);
    return {true, drop.isAccepted(), drop.dropAction()};
}

// Presses the left button on the centre of a control (a cell or a caption) and moves the pointer
// by `moved`, then lets go; gives the drag that this started, if any, for `check` to read before
// it goes. The offscreen platform ends a drag at once, and Qt deletes it when the events are next
// handled: until then it stands beside the control that started it.
void pressAndMove(const Form1Fixture::Spot &at, Qt::MouseButton button, QPoint moved,
                  const std::function<void(const QDrag *)> &check) {
    QWidget *control = at.widget;
    const QPoint from = at.centre();
    QTest::mousePress(control, button, {}, from);
    QTest::mouseMove(control, from + moved);
    check(control->findChild<QDrag *>());
    QTest::mouseRelease(control, button, {}, from + moved);
}

} // namespace

class TestForm1DragDrop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    // A drag from the swatch or a cell carries the colour it shows, as the style-sheet hex text
    // and as a colour, with a swatch of that colour beside the pointer; dropped onto the swatch,
    // it sets the bars to that colour. The read-out, a caption and the chart drag nothing.
    void aDragCarriesTheColourShown_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text"); // empty: no drag
        QTest::addColumn<QColor>("colour");
        QTest::newRow("the swatch") << "Picture34"
                                    << "#ED86C7" << QColor(237, 134, 199);
        QTest::newRow("cell 2") << "Picture1(2)"
                                << "#ED86CB" << QColor(237, 134, 203);
        QTest::newRow("cell 16, past the wrap") << "Picture1(16)"
                                                << "#ED8604" << QColor(237, 134, 4);
        QTest::newRow("not the read-out") << "Label40" << QString() << QColor();
        QTest::newRow("not a caption") << "Label1(2)" << QString() << QColor();
        QTest::newRow("not the chart") << "MainPic" << QString() << QColor();
    }
    void aDragCarriesTheColourShown() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        QMimeData data;
        const QPoint far(3 * QApplication::startDragDistance(), 0);
        pressAndMove(f.spot(control), Qt::LeftButton, far, [&](const QDrag *drag) {
            QCOMPARE(drag != nullptr, !text.isEmpty());
            if (!drag) {
                return;
            }
            QCOMPARE(drag->mimeData()->formats(),
                     (QStringList{"text/plain", "application/x-color"}));
            for (const QString &format : drag->mimeData()->formats()) {
                data.setData(format, drag->mimeData()->data(format));
            }
            const QImage picture = drag->pixmap().toImage();
            QCOMPARE(picture.pixelColor(picture.rect().center()), colour);
        });
        if (text.isEmpty()) {
            return;
        }
        QCOMPARE(data.text(), text);
        QCOMPARE(qvariant_cast<QColor>(data.colorData()), colour);

        const DragAnswer answer = dragOnto(f, "Picture34", data, Qt::CopyAction);
        QVERIFY(answer.dropped);
        QCOMPARE(bars(f), (QList<int>{colour.red(), colour.green(), colour.blue()}));
    }

    // A left press on the swatch or a cell becomes a drag only once the pointer has moved past
    // the desktop's drag distance; until then, and with any other button, it stays a click.
    void aPressBecomesADragPastTheDragDistance_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("moved");    // from the press, in pixels
        QTest::addColumn<QString>("dragged"); // the drag's text; empty: none
        const int d = QApplication::startDragDistance();
        QTest::newRow("the swatch, past the distance")
            << "Picture34" << int(Qt::LeftButton) << QPoint(d + 1, 0) << "#ED86C7";
        QTest::newRow("a cell, past the distance upwards and out of it")
            << "Picture1(16)" << int(Qt::LeftButton) << QPoint(0, -d - 1) << "#ED8604";
        QTest::newRow("a cell, by the distance across: still a click")
            << "Picture1(16)" << int(Qt::LeftButton) << QPoint(d / 2, d - d / 2) << QString();
        QTest::newRow("a cell, with the right button")
            << "Picture1(16)" << int(Qt::RightButton) << QPoint(3 * d, 0) << QString();
        QTest::newRow("a caption")
            << "Label1(16)" << int(Qt::LeftButton) << QPoint(3 * d, 0) << QString();
        QTest::newRow("the read-out")
            << "Label40" << int(Qt::LeftButton) << QPoint(3 * d, 0) << QString();
    }
    void aPressBecomesADragPastTheDragDistance() {
        QFETCH(QString, control);
        QFETCH(int, button);
        QFETCH(QPoint, moved);
        QFETCH(QString, dragged);
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        pressAndMove(f.spot(control), Qt::MouseButton(button), moved, [&](const QDrag *drag) {
            QCOMPARE(drag ? drag->mimeData()->text() : QString(), dragged);
        });
        QCOMPARE(bars(f), (QList<int>{237, 134, 199}));
    }

    // The swatch and the read-out take a dropped colour as they take a pasted one, always as a
    // copy, and set the bars to it, with one redraw; any other drag is refused as it arrives and as
    // it moves, so that the pointer shows no drop, and it changes nothing, without a beep (Qt then
    // hands the control no drop). The chart's cells, captions and the chart itself take no drop at
    // all.
    void dropsOntoTheSwatchAndTheReadOut_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QVariant>("colour"); // none: no application/x-color
        QTest::addColumn<QString>("text");    // null: no text
        QTest::addColumn<int>("actions");     // what the drag's source allows
        QTest::addColumn<QList<int>>("rgb");  // the bars after it
        const QList<int> unchanged{10, 20, 30};
        const int copyOrMove = Qt::CopyAction | Qt::MoveAction;
        const QVariant none;
        QTest::newRow("a colour onto the swatch")
            << "Picture34" << QVariant(QColor(237, 134, 199)) << QString() << copyOrMove
            << QList<int>{237, 134, 199};
        QTest::newRow("a translucent colour onto the read-out: its red, green and blue")
            << "Label40" << QVariant(QColor(1, 2, 3, 128)) << QString() << int(Qt::CopyAction)
            << QList<int>{1, 2, 3};
        QTest::newRow("the colour before the text")
            << "Picture34" << QVariant(QColor(1, 2, 3)) << "#FFFFFF" << copyOrMove
            << QList<int>{1, 2, 3};
        QTest::newRow("#ED86C7 onto the read-out")
            << "Label40" << none << "#ED86C7" << copyOrMove << QList<int>{237, 134, 199};
        QTest::newRow("rgb() with blanks around onto the swatch")
            << "Picture34" << none << "  rgb(0 255 0)\n"
            << copyOrMove << QList<int>{0, 255, 0};
        QTest::newRow("a declaration onto the read-out")
            << "Label40" << none << "color: hotpink;" << copyOrMove << QList<int>{255, 105, 180};
        QTest::newRow("no colour under the colour's name: the text")
            << "Picture34" << QVariant(QColor()) << "#e8c" << copyOrMove
            << QList<int>{238, 136, 204};
        QTest::newRow("refused: no colour under the colour's name, no text")
            << "Picture34" << QVariant(QColor()) << QString() << copyOrMove << unchanged;
        QTest::newRow("refused: text that names no colour")
            << "Picture34" << none << "hello" << copyOrMove << unchanged;
        QTest::newRow("refused: two colours")
            << "Label40" << none << "#000000 #FFFFFF" << copyOrMove << unchanged;
        QTest::newRow("refused: a translucent text")
            << "Label40" << none << "rgb(0 255 0 / 50%)" << copyOrMove << unchanged;
        QTest::newRow("refused: empty text")
            << "Picture34" << none << "" << copyOrMove << unchanged;
        QTest::newRow("refused: a drag that can only move its text")
            << "Picture34" << none << "#ED86C7" << int(Qt::MoveAction) << unchanged;
        QTest::newRow("refused: a cell") << "Picture1(2)" << QVariant(QColor(237, 134, 199))
                                         << "#ED86C7" << copyOrMove << unchanged;
        QTest::newRow("refused: a caption") << "Label1(2)" << QVariant(QColor(237, 134, 199))
                                            << "#ED86C7" << copyOrMove << unchanged;
        QTest::newRow("refused: the chart between the cells")
            << "MainPic" << QVariant(QColor(237, 134, 199)) << "#ED86C7" << copyOrMove << unchanged;
    }
    void dropsOntoTheSwatchAndTheReadOut() {
        QFETCH(QString, target);
        QFETCH(QVariant, colour);
        QFETCH(QString, text);
        QFETCH(int, actions);
        QFETCH(QList<int>, rgb);
        FORM1_FIXTURE(f);
        f.child<ui::ChannelBar>("hsbRed")->setValue(10);
        f.child<ui::ChannelBar>("hsbGreen")->setValue(20);
        f.child<ui::ChannelBar>("hsbBlue")->setValue(30);
        QMimeData data;
        if (colour.isValid()) {
            data.setColorData(colour);
        }
        if (!text.isNull()) {
            data.setText(text);
        }
        QVERIFY(f.spot(target));
        const bool refused = rgb == QList<int>{10, 20, 30};
        const std::uint64_t redraws = f.form->redrawCount();
        const DragAnswer answer = dragOnto(f, target, data, Qt::DropActions(actions));
        QCOMPARE(answer.taken, !refused);
        QCOMPARE(answer.dropped, !refused);
        QCOMPARE(answer.action, refused ? Qt::IgnoreAction : Qt::CopyAction);
        QCOMPARE(bars(f), rgb);
        // The three bars move as one change: one redraw.
        QCOMPARE(f.form->redrawCount() - redraws, refused ? 0u : 1u);
        QCOMPARE(f.text("Label40"), testsupport::hex(rgb[0], rgb[1], rgb[2]));
        QCOMPARE(f.beeps, 0);
    }

    // The range box takes a dropped text through its rule, as a middle click does: "83" leaves
    // the 3 that typing it would leave.
    void theRangeBoxTakesADropThroughItsRule() {
        FORM1_FIXTURE(f);
        QMimeData data;
        data.setText("83");
        const DragAnswer answer = dragOnto(f, "Text1", data, Qt::CopyAction);
        QVERIFY(answer.dropped);
        QCOMPARE(f.child<QLineEdit>("Text1")->text(), QString("3"));
        QCOMPARE(f.form->chartStep(), 3);
        QCOMPARE(f.caption(2), QString("030000"));
        QCOMPARE(bars(f), (QList<int>{0, 0, 0}));
        QCOMPARE(f.beeps, 0);
    }
};

QTEST_MAIN(TestForm1DragDrop)
#include "tst_form1dragdrop.moc"
