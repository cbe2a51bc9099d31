// Copying a colour off the main window and pasting one into it: the context menus of the swatch,
// the read-out, the chart cells and their captions, Ctrl+C and Ctrl+V, and "Use this colour".
#include "support/form1fixture.h"
#include "ui/controls/channelbar.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

using testsupport::Form1Fixture;
using testsupport::openAbout;
using testsupport::showWorkedExample;

namespace {

QList<int> bars(const Form1Fixture &f) {
    return {f.child<ui::ChannelBar>("hsbRed")->value(),
            f.child<ui::ChannelBar>("hsbGreen")->value(),
            f.child<ui::ChannelBar>("hsbBlue")->value()};
}

// Opens the context menu of `control` the way `open` does, reads its items and triggers the one
// whose text is `choose` (none when empty); gives the items' texts.
QStringList useContextMenu(const std::function<void()> &open, const QString &choose = {}) {
    QStringList texts;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            return;
        }
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator()) {
                texts << action->text();
            }
            if (action->text() == choose) {
                chosen = action;
            }
        }
        menu->close();
        if (chosen) {
            chosen->trigger();
        }
    });
    open();
    return texts;
}

QStringList useContextMenu(QWidget *control, const QString &choose = {}) {
    return useContextMenu(
        [control] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, control->rect().center(),
                                    control->mapToGlobal(control->rect().center()));
            QApplication::sendEvent(control, &event);
        },
        choose);
}

} // namespace

class TestForm1Clipboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    // Each control's menu names its own colour in the three forms, and each item copies exactly
    // its form to the clipboard (and, on X11, the selection).
    void menusCopyTheControlsColour_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<QString>("last"); // the item after the copies
        const QStringList current{"ED86C7", "#ED86C7", "rgb(237, 134, 199)"};
        QTest::newRow("swatch") << "Picture34" << current << "Paste colour";
        QTest::newRow("read-out") << "Label40" << current << "Paste colour";
        QTest::newRow("cell 2") << "Picture1(2)"
                                << QStringList{"ED86CB", "#ED86CB", "rgb(237, 134, 203)"}
                                << "Use this colour";
        QTest::newRow("caption 16, past the wrap")
            << "Label1(16)" << QStringList{"ED8604", "#ED8604", "rgb(237, 134, 4)"}
            << "Use this colour";
    }
    void menusCopyTheControlsColour() {
        QFETCH(QString, control);
        QFETCH(QStringList, forms);
        QFETCH(QString, last);
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        QStringList expected;
        for (const QString &form : forms) {
            expected << "Copy " + form;
        }
        expected << last;
        QCOMPARE(useContextMenu(f.child(control)), expected);
        for (const QString &form : forms) {
            QApplication::clipboard()->clear();
            useContextMenu(f.child(control), "Copy " + form);
            QCOMPARE(QApplication::clipboard()->text(), form);
            if (QApplication::clipboard()->supportsSelection()) {
                QCOMPARE(QApplication::clipboard()->text(QClipboard::Selection), form);
            }
        }
    }

    // The menu key and Shift+F10 open the menu of the focused cell, as a right click does.
    void theKeyboardOpensTheMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void theKeyboardOpensTheMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FORM1_FIXTURE(f);
        QWidget *cell = f.child("Picture1(2)");
        cell->setFocus();
        const QStringList items = useContextMenu(
            [&] { QTest::keyClick(cell, Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });
        QCOMPARE(items.value(0), QString("Copy 080000"));
    }

    // "Use this colour" sets the bars to the cell's colour and keeps the channel and the step,
    // so the user can walk along the chart.
    void useThisColourWalksAlongTheChart() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        useContextMenu(f.child("Label1(16)"), "Use this colour");
        QCOMPARE(bars(f), (QList<int>{237, 134, 4}));
        QCOMPARE(f.text("Label40"), QString("ED8604"));
        QCOMPARE(f.paintedColour("Picture34"), QColor(237, 134, 4));
        QCOMPARE(f.text("Label1(2)"), QString("ED8608"));
        QCOMPARE(f.form->channelChoice(), 3.0);
        QCOMPARE(f.form->chartStep(), 4);
    }

    // Ctrl+C copies the six digits of the focused swatch or cell; elsewhere it copies nothing.
    void ctrlCCopiesTheFocusedColour() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        const QList<QPair<QString, QString>> focused{
            {"Picture34", "ED86C7"}, {"Picture1(3)", "ED86CF"}, {"hsbRed", "unchanged"}};
        for (const auto &[name, copied] : focused) {
            QApplication::clipboard()->setText("unchanged");
            f.child(name)->setFocus();
            QTest::keyClick(f.child(name), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), copied);
        }
    }

    // Ctrl+V anywhere but the step box, and the swatch's "Paste colour", set the bars to a
    // colour that the clipboard names; anything else beeps and changes nothing.
    void pastingAColour_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("focus"); // the control that has the focus, or the menu
        QTest::addColumn<QList<int>>("rgb");
        QTest::addColumn<int>("beeps");
        const QList<int> unchanged{10, 20, 30};
        QTest::newRow("#ED86C7 on a bar") << "#ED86C7"
                                          << "hsbGreen" << QList<int>{237, 134, 199} << 0;
        QTest::newRow("rgb() on a cell") << " rgb(0, 255, 0) "
                                         << "Picture1(5)" << QList<int>{0, 255, 0} << 0;
        QTest::newRow("#E8C on a button") << "#e8c"
                                          << "Command1" << QList<int>{238, 136, 204} << 0;
        QTest::newRow("through the swatch's menu") << "FFFFFF"
                                                   << "menu" << QList<int>{255, 255, 255} << 0;
        QTest::newRow("no colour") << "hello"
                                   << "hsbRed" << unchanged << 1;
        QTest::newRow("two colours") << "#000000 #FFFFFF"
                                     << "Picture34" << unchanged << 1;
        QTest::newRow("translucent") << "rgb(0 255 0 / 50%)"
                                     << "menu" << unchanged << 1;
        QTest::newRow("empty clipboard") << ""
                                         << "hsbRed" << unchanged << 1;
        QTest::newRow("five megabytes")
            << QString(5 * 1024 * 1024, QChar('7')) << "hsbRed" << unchanged << 1;
    }
    void pastingAColour() {
        QFETCH(QString, clipboard);
        QFETCH(QString, focus);
        QFETCH(QList<int>, rgb);
        QFETCH(int, beeps);
        FORM1_FIXTURE(f);
        f.child<ui::ChannelBar>("hsbRed")->setValue(10);
        f.child<ui::ChannelBar>("hsbGreen")->setValue(20);
        f.child<ui::ChannelBar>("hsbBlue")->setValue(30);
        QApplication::clipboard()->setText(clipboard);
        if (focus == "menu") {
            useContextMenu(f.child("Picture34"), "Paste colour");
        } else {
            f.child(focus)->setFocus();
            QTest::keyClick(f.child(focus), Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(bars(f), rgb);
        QCOMPARE(f.text("Label40"), testsupport::hex(rgb[0], rgb[1], rgb[2]));
        QCOMPARE(f.beeps, beeps);
    }

    // In the step box Ctrl+V stays a refused typed character: the colour stays, the step resets.
    void ctrlVInTheStepBoxIsATypedCharacter() {
        FORM1_FIXTURE(f);
        QTest::keyClick(f.child("Text1"), Qt::Key_5);
        QApplication::clipboard()->setText("#ED86C7");
        QTest::keyClick(f.child("Text1"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(bars(f), (QList<int>{0, 0, 0}));
        QCOMPARE(f.child<QLineEdit>("Text1")->text(), QString("8"));
        QCOMPARE(f.form->chartStep(), 8);
        QCOMPARE(f.beeps, 1);
    }
};

QTEST_MAIN(TestForm1Clipboard)
#include "tst_form1clipboard.moc"
