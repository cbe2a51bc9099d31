// The colour controls driven by real input: the bars (drag, arrow, track, keys), the channel
// options (mouse and access keys) and the step box (every typed character, with its beeps).
#include "support/form1fixture.h"
#include "ui/controls/channelbar.h"
#include "ui/main/stepbox.h"
#include "ui/platform/clipboard.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>

using testsupport::Form1Fixture;
using testsupport::hex;

namespace {

QRect thumbRect(ui::ChannelBar *bar) {
    return testsupport::scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
}

} // namespace

struct StepKeyRow {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
Q_DECLARE_METATYPE(StepKeyRow)

class TestForm1Controls : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    // The chart follows the thumb at every drag step, while the bar's value settles only when
    // the drag ends.
    void thumbDragRedrawsAtEveryStep() {
        FORM1_FIXTURE(f);
        auto *green = f.child<ui::ChannelBar>("hsbGreen");
        QPoint at = thumbRect(green).center();
        QTest::mousePress(green, Qt::LeftButton, {}, at);
        QList<int> seen;
        for (int move = 1; move <= 4; ++move) {
            at += QPoint(40, 0);
            QTest::mouseMove(green, at);
            const int position = green->sliderPosition();
            QVERIFY(position > (seen.isEmpty() ? 0 : seen.last()));
            seen << position;
            QCOMPARE(green->value(), 0);
            QCOMPARE(f.text("Label40"), hex(0, position, 0));
            QCOMPARE(f.paintedColour("Picture34"), QColor(0, position, 0));
            QCOMPARE(f.caption(1), hex(0, position, 0));
        }
        QTest::mouseRelease(green, Qt::LeftButton, {}, at);
        QCOMPARE(green->value(), seen.last());
        QCOMPARE(f.text("Label40"), hex(0, seen.last(), 0));
    }

    void arrowAndTrackClicks() {
        FORM1_FIXTURE(f);
        auto *red = f.child<ui::ChannelBar>("hsbRed");
        const QPoint rightArrow(red->width() - 3, red->height() / 2);
        QTest::mouseClick(red, Qt::LeftButton, {}, rightArrow);
        QCOMPARE(red->value(), 1);
        QCOMPARE(f.text("Label40"), QString("010000"));
        // A click on the track right of the thumb moves a page.
        const QPoint track(thumbRect(red).right() + 30, red->height() / 2);
        QTest::mouseClick(red, Qt::LeftButton, {}, track);
        QCOMPARE(red->value(), 17);
        QCOMPARE(f.text("Label40"), QString("110000"));
        QCOMPARE(f.caption(2), QString("190000"));
        const QPoint leftArrow(3, red->height() / 2);
        QTest::mouseClick(red, Qt::LeftButton, {}, leftArrow);
        QCOMPARE(red->value(), 16);
    }

    void keysMoveTheBarTheNaturalWay_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        QTest::newRow("Right raises") << int(Qt::Key_Right) << 101;
        QTest::newRow("Down raises") << int(Qt::Key_Down) << 101;
        QTest::newRow("Left lowers") << int(Qt::Key_Left) << 99;
        QTest::newRow("Up lowers") << int(Qt::Key_Up) << 99;
        QTest::newRow("Page Down raises a page") << int(Qt::Key_PageDown) << 116;
        QTest::newRow("Page Up lowers a page") << int(Qt::Key_PageUp) << 84;
        QTest::newRow("End goes to 255") << int(Qt::Key_End) << 255;
        QTest::newRow("Home goes to 0") << int(Qt::Key_Home) << 0;
    }
    void keysMoveTheBarTheNaturalWay() {
        QFETCH(int, key);
        QFETCH(int, value);
        FORM1_FIXTURE(f);
        auto *blue = f.child<ui::ChannelBar>("hsbBlue");
        blue->setValue(100);
        blue->setFocus();
        QTest::keyClick(blue, Qt::Key(key));
        QCOMPARE(blue->value(), value);
        QCOMPARE(f.text("Label40"), hex(0, 0, value));
    }

    void optionsChooseTheChannel() {
        FORM1_FIXTURE(f);
        f.child<ui::ChannelBar>("hsbRed")->setValue(16);
        QTest::mouseClick(f.child("Option2"), Qt::LeftButton);
        QCOMPARE(f.form->channelChoice(), 2.0);
        QCOMPARE(f.caption(2), QString("100800"));
        // The access keys give the same click.
        QTest::keyClick(f.form.get(), Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE(f.form->channelChoice(), 3.0);
        QVERIFY(f.child<QRadioButton>("Option3")->isChecked());
        QCOMPARE(f.caption(2), QString("100008"));
        QTest::keyClick(f.form.get(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(f.form->channelChoice(), 1.0);
        QCOMPARE(f.caption(2), QString("180000"));
        // Choosing the option already chosen leaves the channel as it was.
        QTest::mouseClick(f.child("Option1"), Qt::LeftButton);
        QCOMPARE(f.form->channelChoice(), 1.0);
        QCOMPARE(f.caption(2), QString("180000"));
        QVERIFY(f.child<QRadioButton>("Option1")->isChecked());
        QVERIFY(!f.child<QRadioButton>("Option3")->isChecked());
    }

    // Every typed character runs the step entry: 1 to 8 stay in the box as the step; any other
    // character is cancelled, beeps once, resets the box and the step to 8 and redraws.
    void typedCharacters_data() {
        QTest::addColumn<StepKeyRow>("press");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("entry"); // the step entry runs (and redraws)
        const auto none = Qt::NoModifier;
        QTest::newRow("5") << StepKeyRow{Qt::Key_5, none, "5"} << "5" << 0 << true;
        QTest::newRow("1") << StepKeyRow{Qt::Key_1, none, "1"} << "1" << 0 << true;
        QTest::newRow("8") << StepKeyRow{Qt::Key_8, none, "8"} << "8" << 0 << true;
        QTest::newRow("0") << StepKeyRow{Qt::Key_0, none, "0"} << "8" << 1 << true;
        QTest::newRow("9") << StepKeyRow{Qt::Key_9, none, "9"} << "8" << 1 << true;
        QTest::newRow("letter") << StepKeyRow{Qt::Key_A, none, "a"} << "8" << 1 << true;
        QTest::newRow("space") << StepKeyRow{Qt::Key_Space, none, " "} << "8" << 1 << true;
        QTest::newRow("minus") << StepKeyRow{Qt::Key_Minus, none, "-"} << "8" << 1 << true;
        QTest::newRow("Backspace") << StepKeyRow{Qt::Key_Backspace, none, "\b"} << "8" << 1 << true;
        QTest::newRow("Enter") << StepKeyRow{Qt::Key_Return, none, "\r"} << "8" << 1 << true;
        QTest::newRow("keypad Enter")
            << StepKeyRow{Qt::Key_Enter, Qt::KeypadModifier, "\r"} << "8" << 1 << true;
        QTest::newRow("Escape") << StepKeyRow{Qt::Key_Escape, none, "\x1b"} << "8" << 1 << true;
        QTest::newRow("Ctrl+V") << StepKeyRow{Qt::Key_V, Qt::ControlModifier, "\x16"} << "8" << 1
                                << true;
        QTest::newRow("Ctrl+Z") << StepKeyRow{Qt::Key_Z, Qt::ControlModifier, ""} << "8" << 1
                                << true;
        QTest::newRow("e acute") << StepKeyRow{Qt::Key_unknown, none, "\u00e9"} << "8" << 1 << true;
        QTest::newRow("keypad 3") << StepKeyRow{Qt::Key_3, Qt::KeypadModifier, "3"} << "3" << 0
                                  << true;
        // Alt and Meta combinations type nothing: the box keeps its text, no beep.
        QTest::newRow("Alt+5") << StepKeyRow{Qt::Key_5, Qt::AltModifier, "5"} << "6" << 0 << false;
        QTest::newRow("Alt+q") << StepKeyRow{Qt::Key_Q, Qt::AltModifier, "q"} << "6" << 0 << false;
        QTest::newRow("Meta+4") << StepKeyRow{Qt::Key_4, Qt::MetaModifier, "4"} << "6" << 0
                                << false;
        QTest::newRow("AltGr @") << StepKeyRow{Qt::Key_At, Qt::ControlModifier | Qt::AltModifier,
                                               "@"}
                                 << "8" << 1 << true;
    }
    void typedCharacters() {
        QFETCH(StepKeyRow, press);
        QFETCH(QString, box);
        QFETCH(int, beeps);
        QFETCH(bool, entry);
        FORM1_FIXTURE(f);
        QApplication::clipboard()->setText("2");
        auto *step = f.child<QLineEdit>("Text1");
        step->setFocus();
        QTest::keyClick(step, Qt::Key_6); // a step of 6 first, so that a reset shows
        QCOMPARE(f.form->chartStep(), 6);
        // Put the chart out of step with the controls: the redraw must bring it back.
        f.form->RefreshChart(9, 9, 9, 2, 1);

        QTest::sendKeyEvent(QTest::KeyAction::Press, step, Qt::Key(press.key), press.text,
                            press.modifiers);
        QTest::sendKeyEvent(QTest::KeyAction::Release, step, Qt::Key(press.key), press.text,
                            press.modifiers);
        QCOMPARE(step->text(), box);
        QCOMPARE(f.form->chartStep(), box.toInt());
        QCOMPARE(f.beeps, beeps);
        if (entry) {
            QCOMPARE(f.text("Label40"), QString("000000"));
            QCOMPARE(f.caption(2), hex(box.toInt(), 0, 0));
        } else {
            QCOMPARE(f.text("Label40"), QString("090909"));
        }
    }

    void aSecondDigitReplacesTheFirst() {
        FORM1_FIXTURE(f);
        auto *step = f.child<QLineEdit>("Text1");
        QTest::keyClicks(step, "37");
        QCOMPARE(step->text(), QString("7"));
        QCOMPARE(f.form->chartStep(), 7);
        QCOMPARE(f.beeps, 0);
    }

    // Tab moves the focus; Delete changes the text without running the step entry, so the
    // step and the chart stay as they were.
    void editingThatTypesNothing() {
        FORM1_FIXTURE(f);
        auto *step = f.child<QLineEdit>("Text1");
        step->setFocus();
        QTest::keyClick(step, Qt::Key_5);
        QTest::keyClick(step, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.child("Picture34"));
        QCOMPARE(step->text(), QString("5"));

        step->setFocus();
        step->setCursorPosition(0);
        QTest::keyClick(step, Qt::Key_Delete);
        QCOMPARE(step->text(), QString());
        QCOMPARE(f.form->chartStep(), 5);
        QCOMPARE(f.caption(2), QString("050000"));
        QCOMPARE(f.beeps, 0);
    }

    // Text that reaches the box in any way but typing goes through the same rule, as its
    // characters typed one after another, so the box and the step never disagree. The text is
    // the one that came in, wherever it went: a paste over the selected "5" or before it.
    void textReachingTheBoxByAnyPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at"); // where the cursor stands in the "5", -1: the 5 selected
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("beeps");
        for (const char *path :
             {"context menu", "Shift+Insert", "middle click", "drop", "accessibility"}) {
            QTest::addRow("%s: a digit", path) << path << "3" << 1 << "3" << 0;
            QTest::addRow("%s: two digits, the last decides", path)
                << path << "42" << 1 << "2" << 0;
            QTest::addRow("%s: a refused character", path) << path << "9" << 1 << "8" << 1;
            QTest::addRow("%s: a digit then a letter", path) << path << "3x" << 1 << "8" << 1;
            QTest::addRow("%s: two refused, then a digit: a beep each", path)
                << path << "x\u00e93" << 1 << "3" << 2;
            QTest::addRow("%s: a line break after the digit", path) << path << "5\n"
                                                                    << 1 << "8" << 1;
            QTest::addRow("%s: 25 over the selected 5", path) << path << "25" << -1 << "5" << 0;
            QTest::addRow("%s: 52 before the 5", path) << path << "52" << 0 << "2" << 0;
            QTest::addRow("%s: nothing", path) << path << "" << 1 << "5" << 0;
        }
    }
    void textReachingTheBoxByAnyPath() {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(QString, box);
        QFETCH(int, beeps);
        FORM1_FIXTURE(f);
        auto *step = f.child<ui::StepBox>("Text1");
        step->setFocus();
        QTest::keyClick(step, Qt::Key_5); // the box reads "5", the step is 5
        if (at < 0) {
            step->selectAll();
        } else {
            step->setCursorPosition(at);
        }
        // Put the chart out of step with the controls: an entry's redraw brings it back.
        f.form->RefreshChart(9, 9, 9, 2, 1);
        const bool entered = !text.isEmpty();
        if (path == "context menu" || path == "Shift+Insert") {
            QApplication::clipboard()->setText(text);
            if (path == "Shift+Insert") {
                QTest::keyClick(step, Qt::Key_Insert, Qt::ShiftModifier);
            } else {
                bool pasted = false;
                QTimer::singleShot(0, [&] {
                    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                    QAction *paste = nullptr;
                    for (QAction *action : menu ? menu->actions() : QList<QAction *>{}) {
                        if (action->text().remove(QChar('&')).startsWith("Paste")) {
                            paste = action;
                        }
                    }
                    if (menu) {
                        menu->close();
                    }
                    if (paste) {
                        paste->trigger();
                        pasted = true;
                    }
                });
                QContextMenuEvent event(QContextMenuEvent::Mouse, step->rect().center(),
                                        step->mapToGlobal(step->rect().center()));
                QApplication::sendEvent(step, &event);
                QVERIFY(pasted);
            }
        } else if (path == "middle click") {
            // The selection, as the X server would hand it over (the offscreen desktop has none).
            ui::setClipboardReadHook([&](ui::ClipboardSource source, ui::ClipboardAnswer answer) {
                answer(source == ui::ClipboardSource::Selection ? text : QString());
            });
            step->pasteFrom(true);
            ui::setClipboardReadHook({});
        } else if (path == "drop") {
            QMimeData data;
            data.setText(text);
            const QPointF point = step->rect().center();
            QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(step, &enter);
            QDragMoveEvent move(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(step, &move);
            QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(step, &drop);
        } else {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(step);
            QVERIFY(accessible && accessible->editableTextInterface());
            if (at < 0) {
                accessible->editableTextInterface()->replaceText(0, 1, text);
            } else {
                accessible->editableTextInterface()->insertText(at, text);
            }
        }
        QCOMPARE(step->text(), box);
        QCOMPARE(f.form->chartStep(), box.toInt());
        QCOMPARE(f.beeps, beeps);
        // An entry redraws the chart; nothing that came in leaves it as it was.
        if (entered) {
            QCOMPARE(f.text("Label40"), QString("000000"));
            QCOMPARE(f.caption(2), hex(box.toInt(), 0, 0));
        } else {
            QCOMPARE(f.text("Label40"), QString("090909"));
        }
    }

    // A middle click's paste into the box whose text has not come yet (the test holds the
    // answers back) goes through the rule when it comes, unless something came after it: a typed
    // key, a second paste, whose text is used whichever answers first, a deletion, or the
    // window closing.
    void aPasteOnItsWayIntoTheBox_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("beeps");
        QTest::newRow("nothing") << "nothing"
                                 << "3" << 3 << 0;
        QTest::newRow("a typed 6") << "a typed 6"
                                   << "6" << 6 << 0;
        QTest::newRow("a refused key") << "a typed x"
                                       << "8" << 8 << 1;
        QTest::newRow("a second paste, answered first") << "a second paste"
                                                        << "7" << 7 << 0;
        QTest::newRow("a deletion") << "a deletion"
                                    << "" << 5 << 0;
        QTest::newRow("the window closed") << "closing"
                                           << "5" << 5 << 0;
    }
    void aPasteOnItsWayIntoTheBox() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, box);
        QFETCH(int, step);
        QFETCH(int, beeps);
        FORM1_FIXTURE(f);
        auto *text1 = f.child<ui::StepBox>("Text1");
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_5);
        QList<ui::ClipboardAnswer> answers;
        ui::setClipboardReadHook(
            [&](ui::ClipboardSource, ui::ClipboardAnswer answer) { answers << answer; });
        const auto restore = qScopeGuard([] { ui::setClipboardReadHook({}); });
        text1->pasteFrom(true);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(text1->text(), QString("5"));
        if (meanwhile == "a typed 6") {
            QTest::keyClick(text1, Qt::Key_6);
        } else if (meanwhile == "a typed x") {
            QTest::keyClick(text1, Qt::Key_X);
        } else if (meanwhile == "a second paste") {
            QTest::keyClick(text1, Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(answers.size(), 2);
            answers[1]("7");
        } else if (meanwhile == "a deletion") {
            text1->selectAll();
            QTest::keyClick(text1, Qt::Key_Delete);
        } else if (meanwhile == "closing") {
            f.form->close();
        }
        answers[0]("3");
        QCOMPARE(text1->text(), box);
        QCOMPARE(f.form->chartStep(), step);
        QCOMPARE(f.beeps, beeps);
    }
};

QTEST_MAIN(TestForm1Controls)
#include "tst_form1controls.moc"
