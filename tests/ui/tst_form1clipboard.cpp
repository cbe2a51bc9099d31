// Copying a colour off the main window and pasting one into it: the context menus of the swatch,
// the read-out, the chart cells and their captions, Ctrl+C and Ctrl+V, and "Use this colour";
// the whole chart in one copy; the colour's contrast told by the swatch and the cells.
#include "storedentries.h"
#include "support/form1fixture.h"
#include "ui/controls/channelbar.h"
#include "ui/controls/note.h"
#include "ui/platform/clipboard.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <QToolTip>

using testsupport::Form1Fixture;
using testsupport::openAbout;
using testsupport::showWorkedExample;

using testsupport::bars;

namespace {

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
            if (!action->isSeparator() && action->isVisible()) {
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

// The menu of a control, a cell or a caption, opened by the mouse at its centre.
QStringList useContextMenu(const Form1Fixture::Spot &at, const QString &choose = {}) {
    return useContextMenu(
        [at] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at.centre(),
                                    at.widget->mapToGlobal(at.centre()));
            QApplication::sendEvent(at.widget, &event);
        },
        choose);
}

} // namespace

class TestForm1Clipboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    // Each control's menu names its own colour in the four forms, and each item copies exactly
    // its form to the clipboard (and, on X11, the selection); the chart's cells and captions
    // offer the whole chart after their own items.
    void menusCopyTheControlsColour_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("forms");
        QTest::addColumn<QStringList>("after"); // the items after the copies
        const QStringList current{"ED86C7", "#ED86C7", "rgb(237, 134, 199)",
                                  "hsl(322.1, 74.1%, 72.7%)", "oklch(75% 0.147 342.7)"};
        // Black text reads on these at AAA already: only white text's nearest colours show.
        const auto nearest = [](const QString &aa, const QString &aaa) {
            return QStringList{"Use nearest colour for white text, AA (" + aa + ")",
                               "Use nearest colour for white text, AAA (" + aaa + ")"};
        };
        const QStringList cellItems{"Use this colour", "Copy chart as CSS", "Copy chart as SCSS",
                                    "Copy chart as text", "Copy chart as image"};
        const QStringList swatchItems{"Paste colour", "Pick colour from screen"};
        QTest::newRow("swatch") << "Picture34" << current
                                << nearest("#B55493", "#933475") + swatchItems;
        QTest::newRow("read-out") << "Label40" << current
                                  << nearest("#B55493", "#933475") + swatchItems;
        QTest::newRow("cell 2") << "Picture1(2)"
                                << QStringList{"ED86CB", "#ED86CB", "rgb(237, 134, 203)",
                                               "hsl(319.8, 74.1%, 72.7%)", "oklch(75.2% 0.15 341)"}
                                << nearest("#B55397", "#933477") + cellItems;
        QTest::newRow("caption 16, past the wrap")
            << "Label1(16)"
            << QStringList{"ED8604", "#ED8604", "rgb(237, 134, 4)", "hsl(33.5, 96.7%, 47.3%)",
                           "oklch(71.7% 0.167 60.26)"}
            << nearest("#BA5D00", "#8E4400") + cellItems;
        QTest::newRow("the chart itself: the chart's items alone")
            << "MainPic" << QStringList{} << cellItems.mid(1) + QStringList{"View as"};
    }
    void menusCopyTheControlsColour() {
        QFETCH(QString, control);
        QFETCH(QStringList, forms);
        QFETCH(QStringList, after);
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        QStringList expected;
        for (const QString &form : forms) {
            expected << "Copy " + form;
        }
        expected << after;
        QCOMPARE(useContextMenu(f.spot(control)), expected);
        for (const QString &form : forms) {
            QApplication::clipboard()->clear();
            useContextMenu(f.spot(control), "Copy " + form);
            QCOMPARE(QApplication::clipboard()->text(), form);
            if (QApplication::clipboard()->supportsSelection()) {
                QCOMPARE(QApplication::clipboard()->text(QClipboard::Selection), form);
            }
        }
    }

    // The whole chart in one copy, from the chart's menu, a cell's or Ctrl+Shift+C: the CSS
    // rule, the SCSS variables and the text of the cells as the captions show them, and the
    // chart as it is painted, in the screen's own pixels.
    void theChartInOneCopy() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        const QString comment = "/* Morvane RGB chart: ED86C7, blue channel, step 4 */\n";
        QStringList css{comment + ":root {"}, scss{comment.chopped(1)}, text;
        for (int i = 1; i <= 32; ++i) {
            const QString hex = f.caption(i);
            css << QString("  --chart-%1: #%2;").arg(i).arg(hex);
            scss << QString("$chart-%1: #%2;").arg(i).arg(hex);
            text << hex;
        }
        css << "}";
        const auto lines = [](const QStringList &l) { return l.join('\n') + '\n'; };
        QCOMPARE(css[2], QString("  --chart-2: #ED86CB;"));
        QCOMPARE(css[16], QString("  --chart-16: #ED8604;"));

        useContextMenu(f.spot("MainPic"), "Copy chart as CSS");
        QCOMPARE(QApplication::clipboard()->text(), lines(css));
        useContextMenu(f.spot("Label1(7)"), "Copy chart as SCSS");
        QCOMPARE(QApplication::clipboard()->text(), lines(scss));
        useContextMenu(f.spot("Picture1(30)"), "Copy chart as text");
        QCOMPARE(QApplication::clipboard()->text(), lines(text));

        // The window's shortcuts act in the active window, which the menus left.
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QApplication::clipboard()->clear();
        f.child("Picture34")->setFocus();
        QTest::keyClick(f.child("Picture34"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), lines(css));

        useContextMenu(f.spot("MainPic"), "Copy chart as image");
        const QImage copied = QApplication::clipboard()->image();
        const QImage painted = f.child("MainPic")->grab().toImage();
        QCOMPARE(copied.size(), f.child("MainPic")->size() * f.form->devicePixelRatio());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 painted.convertToFormat(QImage::Format_RGB32));
    }

    // A stored channel choice that names no channel leaves the chart unfilled: its copy items
    // stand greyed, and Ctrl+Shift+C beeps.
    void anUnfilledChartHasNothingToCopy() {
        testsupport::store({{"option", "7"}});
        FORM1_FIXTURE(f, testsupport::Store::AsLeft);
        QStringList enabled;
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            for (QAction *action : menu ? menu->actions() : QList<QAction *>{}) {
                if (action->isEnabled() && !action->isSeparator()) {
                    enabled << action->text();
                }
            }
            if (menu) {
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                f.child("MainPic")->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(f.child("MainPic"), &event);
        // The swatch still shows a colour: the views stay.
        QCOMPARE(enabled, (QStringList{"Copy chart as image", "View as"}));
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QApplication::clipboard()->setText("unchanged");
        QTest::keyClick(f.child("hsbRed"), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("unchanged"));
        QCOMPARE(f.beeps, 1);
    }

    // The menu key and Shift+F10 open the menu of the focused cell, as a right click does, and
    // the chart's own where the chart itself holds the focus.
    void theKeyboardOpensTheMenu_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("first"); // the menu's first item
        QTest::newRow("Menu") << "Picture1(2)" << int(Qt::Key_Menu) << int(Qt::NoModifier)
                              << "Copy 080000";
        QTest::newRow("Shift+F10")
            << "Picture1(2)" << int(Qt::Key_F10) << int(Qt::ShiftModifier) << "Copy 080000";
        QTest::newRow("Menu on the last cell")
            << "Picture1(32)" << int(Qt::Key_Menu) << int(Qt::NoModifier) << "Copy F80000";
        QTest::newRow("Menu on the chart itself")
            << "MainPic" << int(Qt::Key_Menu) << int(Qt::NoModifier) << "Copy chart as CSS";
    }
    void theKeyboardOpensTheMenu() {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, first);
        FORM1_FIXTURE(f);
        f.focus(focus);
        QTRY_COMPARE(f.focusedName(), focus);
        const QStringList items = useContextMenu(
            [&] { QTest::keyClick(f.chart(), Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });
        QCOMPARE(items.value(0), first);
    }

    // "Use this colour" sets the bars to the cell's colour and keeps the channel and the step,
    // so the user can walk along the chart.
    void useThisColourWalksAlongTheChart() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        const std::uint64_t redraws = f.form->redrawCount();
        useContextMenu(f.spot("Label1(16)"), "Use this colour");
        QCOMPARE(bars(f), (QList<int>{237, 134, 4}));
        QCOMPARE(f.form->redrawCount() - redraws, 1u);
        QCOMPARE(f.text("Label40"), QString("ED8604"));
        QCOMPARE(f.paintedColour("Picture34"), QColor(237, 134, 4));
        QCOMPARE(f.caption(2), QString("ED8608"));
        QCOMPARE(f.form->channelChoice(), 3.0);
        QCOMPARE(f.form->chartStep(), 4);
    }

    // Ctrl+C copies the six digits of the focused cell, and anywhere else (the range box aside)
    // the colour being mixed.
    void ctrlCCopiesTheFocusedColour() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        const QList<QPair<QString, QString>> focused{{"Picture34", "ED86C7"},
                                                     {"Picture1(3)", "ED86CF"},
                                                     {"hsbRed", "ED86C7"},
                                                     {"MainPic", "ED86C7"},
                                                     {"Command1", "ED86C7"}};
        for (const auto &[name, copied] : focused) {
            QApplication::clipboard()->setText("unchanged");
            f.focus(name);
            QTest::keyClick(f.spot(name).widget, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), copied);
        }
    }

    // A colour typed in the read-out's place: F2 or a double-click opens the editor with the six
    // digits selected; Enter applies a colour as a paste does, and refuses any other text with a
    // beep and a tooltip, leaving the editor open; Escape or the focus elsewhere closes it with
    // nothing changed. Its own editing keys act on its text.
    void typingAColour() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        auto *entry = f.child<QLineEdit>("ColourEntry");
        QVERIFY(entry && !entry->isVisible());
        f.child("Text1")->setFocus();
        QTest::keyClick(f.child("Text1"), Qt::Key_F2);
        QVERIFY(!entry->isVisible());

        f.child("hsbGreen")->setFocus();
        QTest::keyClick(f.child("hsbGreen"), Qt::Key_F2);
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->geometry(), f.child("Label40")->geometry());
        QCOMPARE(entry->selectedText(), QString("ED86C7"));
        QCOMPARE(QApplication::focusWidget(), entry);
        QTest::keyClicks(entry, "notacolour");
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(f.beeps, 1);
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->text(), QString("notacolour"));
        auto *note = qobject_cast<QLabel *>(ui::noteShown());
        QVERIFY(note);
        QCOMPARE(note->text(), QString("Not a colour: 'notacolour'. Type a hex code such as "
                                       "ED86C7, rgb(), hsl() or a colour name."));
        note->hide();
        QCOMPARE(bars(f), (QList<int>{237, 134, 199}));

        // Ctrl+V pastes into the editor, not into the window; a clipboard without a text (or
        // whose owner did not answer) leaves the selected text where it is.
        QApplication::clipboard()->clear();
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry->text(), QString("notacolour"));
        QApplication::clipboard()->setText("hotpink");
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry->text(), QString("hotpink"));
        QCOMPARE(bars(f), (QList<int>{237, 134, 199}));
        QTest::keyClick(entry, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!entry->isVisible());
        QCOMPARE(bars(f), (QList<int>{255, 105, 180}));
        QCOMPARE(f.text("Label40"), QString("FF69B4"));

        // A double-click opens it too; only Escape closes it unchanged.
        QTest::mouseDClick(f.child("Label40"), Qt::LeftButton);
        QVERIFY(entry->isVisible());
        QTest::keyClicks(entry, "#000000");
        QTest::keyClick(entry, Qt::Key_Escape);
        QVERIFY(!entry->isVisible());
        QCOMPARE(bars(f), (QList<int>{255, 105, 180}));
        QCOMPARE(f.beeps, 1);

        // Leaving it, as a spin box is left, takes what was typed: a click elsewhere...
        QTest::mouseDClick(f.child("Label40"), Qt::LeftButton);
        QTest::keyClicks(entry, "#000000");
        f.click("Picture1(2)");
        QVERIFY(!entry->isVisible());
        QCOMPARE(bars(f), (QList<int>{0, 0, 0}));
        QCOMPARE(f.beeps, 1);
        // ... or Tab, which goes on to what follows the read-out, not back to where F2 was
        // pressed.
        f.child("hsbGreen")->setFocus();
        QTest::keyClick(f.child("hsbGreen"), Qt::Key_F2);
        QTest::keyClicks(entry, "#0A141E");
        QTest::keyClick(entry, Qt::Key_Tab);
        QVERIFY(!entry->isVisible());
        QCOMPARE(bars(f), (QList<int>{10, 20, 30}));
        QWidget *after = f.child("Picture34")->nextInFocusChain();
        while (after == entry || !(after->focusPolicy() & Qt::TabFocus) || !after->isVisible()) {
            after = after->nextInFocusChain();
        }
        QCOMPARE(QApplication::focusWidget(), after);
        // A text that names no colour, left by Tab, is kept nowhere: the editor closes with one
        // beep and a note in the editor's words.
        f.child("hsbGreen")->setFocus();
        QTest::keyClick(f.child("hsbGreen"), Qt::Key_F2);
        QTest::keyClicks(entry, "nosuch");
        QTest::keyClick(entry, Qt::Key_Tab);
        QVERIFY(!entry->isVisible());
        QCOMPARE(f.beeps, 2);
        QCOMPARE(bars(f), (QList<int>{10, 20, 30}));
        note = qobject_cast<QLabel *>(ui::noteShown());
        QVERIFY(note);
        QCOMPARE(note->text(), QString("Not a colour: 'nosuch'. Type a hex code such as ED86C7, "
                                       "rgb(), hsl() or a colour name."));
        note->hide();
    }

    // Ctrl+V anywhere but the step box (Shift+Insert too), and the swatch's "Paste colour", set
    // the bars to a colour that the clipboard names, with one redraw; anything else beeps and
    // changes nothing.
    void pastingAColour_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("focus"); // the control that has the focus, or the menu
        QTest::addColumn<QList<int>>("rgb");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("note"); // how the note at the swatch begins; none: no note
        const QList<int> unchanged{10, 20, 30};
        QTest::newRow("#ED86C7 on a bar")
            << "#ED86C7"
            << "hsbGreen" << QList<int>{237, 134, 199} << 0 << QString();
        QTest::newRow("rgb() on a cell")
            << " rgb(0, 255, 0) "
            << "Picture1(5)" << QList<int>{0, 255, 0} << 0 << QString();
        QTest::newRow("#E8C on a button")
            << "#e8c"
            << "Command1" << QList<int>{238, 136, 204} << 0 << QString();
        QTest::newRow("Shift+Insert on a cell")
            << "#010203"
            << "Shift+Insert" << QList<int>{1, 2, 3} << 0 << QString();
        QTest::newRow("through the swatch's menu")
            << "FFFFFF"
            << "menu" << QList<int>{255, 255, 255} << 0 << QString();
        // Today's notations and what code holds, each setting the bars.
        QTest::newRow("oklch(), inside sRGB")
            << "oklch(63.7% 0.237 25.331)"
            << "hsbGreen" << QList<int>{0xFB, 0x2C, 0x36} << 0 << QString();
        QTest::newRow("display-p3 red, outside sRGB: its nearest, and a note without a beep")
            << "color(display-p3 1 0 0)"
            << "hsbGreen" << QList<int>{0xFF, 0x0B, 0x0C} << 0
            << "Outside sRGB: shown as the nearest sRGB colour #FF0B0C.";
        QTest::newRow("hwb()") << "hwb(120 0% 0%)"
                               << "hsbGreen" << QList<int>{0, 255, 0} << 0 << QString();
        QTest::newRow("none for a channel") << "rgb(none 0 0)"
                                            << "hsbGreen" << QList<int>{0, 0, 0} << 0 << QString();
        QTest::newRow("an SCSS variable line")
            << "$chart-1: #ED86C7;"
            << "hsbGreen" << QList<int>{237, 134, 199} << 0 << QString();
        QTest::newRow("a value and its semicolon")
            << "#333;"
            << "hsbGreen" << QList<int>{0x33, 0x33, 0x33} << 0 << QString();
        QTest::newRow("no colour") << "hello"
                                   << "hsbRed" << unchanged << 1 << "Not a colour: '";
        QTest::newRow("two colours") << "#000000 #FFFFFF"
                                     << "Picture34" << unchanged << 1 << "Not a colour: '";
        QTest::newRow("translucent: refused, saying why")
            << "rgb(0 255 0 / 50%)"
            << "menu" << unchanged << 1 << "rgb(0 255 0 / 50%) has transparency (alpha 0.5)";
        QTest::newRow("empty clipboard") << ""
                                         << "hsbRed" << unchanged << 1 << "Not a colour: '";
        // Read no further than a colour could reach, and refused at once by its length.
        QTest::newRow("five megabytes") << QString(5 * 1024 * 1024, QChar('7')) << "hsbRed"
                                        << unchanged << 1 << "Not a colour: the text is 5 MB long.";
        QTest::newRow("just within the bound, read")
            << QString(64 * 1024, QChar('7')) << "hsbRed" << unchanged << 1 << "Not a colour: '";
    }
    void pastingAColour() {
        QFETCH(QString, clipboard);
        QFETCH(QString, focus);
        QFETCH(QList<int>, rgb);
        QFETCH(int, beeps);
        QFETCH(QString, note);
        FORM1_FIXTURE(f);
        f.child<ui::ChannelBar>("hsbRed")->setValue(10);
        f.child<ui::ChannelBar>("hsbGreen")->setValue(20);
        f.child<ui::ChannelBar>("hsbBlue")->setValue(30);
        QApplication::clipboard()->setText(clipboard);
        const std::uint64_t redraws = f.form->redrawCount();
        if (focus == "menu") {
            useContextMenu(f.spot("Picture34"), "Paste colour");
        } else if (focus == "Shift+Insert") {
            f.focus("Picture1(5)");
            QTest::keyClick(f.chart(), Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            f.focus(focus);
            QTest::keyClick(f.spot(focus).widget, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(bars(f), rgb);
        QCOMPARE(f.text("Label40"), testsupport::hex(rgb[0], rgb[1], rgb[2]));
        QCOMPARE(f.beeps, beeps);
        // The three bars move as one change: one redraw, and none for a refusal.
        QCOMPARE(f.form->redrawCount() - redraws, beeps > 0 ? 0u : 1u);
        // A refusal is shown at the swatch too, and a paste that works shows nothing.
        auto *shown = qobject_cast<QLabel *>(ui::noteShown());
        QCOMPARE(shown != nullptr, !note.isNull());
        if (shown) {
            QVERIFY2(shown->text().startsWith(note), qPrintable(shown->text()));
            shown->hide();
        }
    }

    // A paste whose text has not come yet (an X11 owner slow to answer; the test holds the
    // answers back) is used when it comes, unless something came after it: a second paste, whose
    // text is used whichever answers first, a colour used from a cell, or the window closing.
    void aPasteOnItsWay_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("readOut"); // once every answer has come
        QTest::newRow("nothing") << "nothing"
                                 << "ED86C7";
        QTest::newRow("a second paste, answered first") << "a second paste"
                                                        << "102030";
        QTest::newRow("a colour used from a cell") << "use this colour"
                                                   << "12141E";
        QTest::newRow("the window closed") << "closing"
                                           << "0A141E";
    }
    void aPasteOnItsWay() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, readOut);
        FORM1_FIXTURE(f);
        f.child<ui::ChannelBar>("hsbRed")->setValue(10);
        f.child<ui::ChannelBar>("hsbGreen")->setValue(20);
        f.child<ui::ChannelBar>("hsbBlue")->setValue(30);
        QList<ui::ClipboardAnswer> answers;
        ui::setClipboardReadHook(
            [&](ui::ClipboardSource, ui::ClipboardAnswer answer) { answers << answer; });
        const auto restore = qScopeGuard([] { ui::setClipboardReadHook({}); });
        f.child("hsbRed")->setFocus();
        QTest::keyClick(f.child("hsbRed"), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(f.text("Label40"), QString("0A141E"));
        if (meanwhile == "a second paste") {
            useContextMenu(f.spot("Picture34"), "Paste colour");
            QCOMPARE(answers.size(), 2);
            answers[1]("#102030");
        } else if (meanwhile == "use this colour") {
            useContextMenu(f.spot("Label1(2)"), "Use this colour");
        } else if (meanwhile == "closing") {
            f.form->close();
        }
        answers[0]("#ED86C7");
        QCOMPARE(f.text("Label40"), readOut);
        QCOMPARE(f.beeps, 0);
    }

    // In the step box the window's shortcuts stay refused typed characters: nothing is pasted
    // or copied, the step resets.
    void shortcutsInTheStepBoxAreTypedCharacters_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier);
        QTest::newRow("Ctrl+Shift+C")
            << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
    void shortcutsInTheStepBoxAreTypedCharacters() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        FORM1_FIXTURE(f);
        QTest::keyClick(f.child("Text1"), Qt::Key_5);
        QApplication::clipboard()->setText("#ED86C7");
        QTest::keyClick(f.child("Text1"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(bars(f), (QList<int>{0, 0, 0}));
        QCOMPARE(QApplication::clipboard()->text(), QString("#ED86C7"));
        QCOMPARE(f.child<QLineEdit>("Text1")->text(), QString("8"));
        QCOMPARE(f.form->chartStep(), 8);
        QCOMPARE(f.beeps, 1);
    }

    // The swatch and every cell tell their colour and its contrast in a tooltip, made when it is
    // asked for.
    void theSwatchAndTheCellsTellTheirContrast() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        for (const auto &[control, told] :
             {std::pair{"Picture34", "ED86C7 \u00B7 rgb(237, 134, 199) \u00B7 hsl(322.1, 74.1%, "
                                     "72.7%) \u00B7 \u2248 violet\nBlack text 8.83:1 AAA \u00B7 "
                                     "White text 2.37:1 fails AA\nF2 or double-click: type a "
                                     "colour \u00B7 Ctrl+Shift+P: pick from the screen"},
              {"Picture1(16)", "ED8604 \u00B7 rgb(237, 134, 4) \u00B7 hsl(33.5, 96.7%, 47.3%) "
                               "\u00B7 \u2248 darkorange\nBlack text 8.01:1 AAA \u00B7 White "
                               "text 2.62:1 fails AA\nWith ED86C7: 1.10:1 fails AA"},
              {"Label40", "F2 or double-click: type a colour \u00B7 Ctrl+Shift+P: pick from the "
                          "screen"}}) {
            const Form1Fixture::Spot box = f.spot(control);
            QHelpEvent help(QEvent::ToolTip, box.centre(), box.widget->mapToGlobal(box.centre()));
            QApplication::sendEvent(box.widget, &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), QString::fromUtf8(told));
            QToolTip::hideText();
            QTRY_VERIFY(!QToolTip::isVisible());
        }
    }

    // Pasted colours in the forms style sheets use: CSS Color 4's rgb() and hsl(), names, and a
    // whole declaration.
    void pastingStyleSheetForms_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QList<int>>("rgb");
        QTest::newRow("hsl() with blanks") << "hsl(322 74% 73%)" << QList<int>{237, 135, 200};
        QTest::newRow("a name") << "hotpink" << QList<int>{255, 105, 180};
        QTest::newRow("a declaration") << "color: #ED86C7;" << QList<int>{237, 134, 199};
        QTest::newRow("rgb() with blanks") << "rgb(1 2 3)" << QList<int>{1, 2, 3};
        QTest::newRow("as code writes it") << "0xED86C7" << QList<int>{237, 134, 199};
        QTest::newRow("in quotes, a no-break space around")
            << QString("\u00A0'#ED86C7'") << QList<int>{237, 134, 199};
    }
    void pastingStyleSheetForms() {
        QFETCH(QString, clipboard);
        QFETCH(QList<int>, rgb);
        FORM1_FIXTURE(f);
        QApplication::clipboard()->setText(clipboard);
        useContextMenu(f.spot("Picture34"), "Paste colour");
        QCOMPARE(bars(f), rgb);
        QCOMPARE(f.beeps, 0);
    }
};

QTEST_MAIN(TestForm1Clipboard)
#include "tst_form1clipboard.moc"
