// What a screen reader hears of both windows, read through QAccessible as AT-SPI and UI
// Automation read it: each control's role and name, the value of the bars, names that follow the
// colour, and links that can be pressed.
#include "support/form1fixture.h"

#include "support/recordingshell.h"
#include "ui/about/form2.h"
#include "ui/controls/channelbar.h"
#include <QRadioButton>

#include <QAccessible>
#include <QWindow>

using testsupport::Form1Fixture;
using testsupport::openAbout;
using testsupport::showWorkedExample;

namespace {

// A control by its name, or a cell or caption of the main window's chart, heard as the chart's
// child.
QAccessibleInterface *heard(QWidget *window, const QString &name) {
    QWidget *control = window->objectName() == name ? window : window->findChild<QWidget *>(name);
    if (control) {
        return QAccessible::queryAccessibleInterface(control);
    }
    auto *chart = window->findChild<ui::ChartBox *>("MainPic");
    for (int i = 1; chart && i <= 32; ++i) {
        QAccessibleInterface *heardChart = QAccessible::queryAccessibleInterface(chart);
        if (chart->Picture1(i).name == name) {
            return heardChart->child(ui::cellChildIndex(i));
        }
        if (chart->Label1(i).name == name) {
            return heardChart->child(ui::captionChildIndex(i));
        }
    }
    return nullptr;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    void whatIsHeard_data() {
        QTest::addColumn<QString>("window"); // "main" or "about"
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // Heard after the name: only the swatch and the cells say more, a cell its place, and
        // both the colour's forms and how black and white text read on it.
        QTest::addColumn<QString>("description");
        const QString caption = "Morvane RGB - Hex Color Chart Maker";
        const QString black = "000000 \u00B7 rgb(0, 0, 0) \u00B7 hsl(0, 0%, 0%) \u00B7 = black; "
                              "Black text 1.00:1 fails AA \u00B7 White text 21.00:1 AAA";
        // The swatch's last line: the keys that type and pick a colour. A cell's: how it reads
        // with the colour being mixed.
        const QString keys = "F2 or double-click: type a colour \u00B7 Ctrl+Shift+P: pick from "
                             "the screen";
        QTest::newRow("main window") << "main"
                                     << "Form1" << int(QAccessible::Window) << caption << QString();
        QTest::newRow("chart panel, no colour")
            << "main"
            << "MainPic" << int(QAccessible::Graphic) << "Chart" << QString();
        QTest::newRow("chart cell with its colour")
            << "main"
            << "Picture1(1)" << int(QAccessible::Graphic) << "Chart cell 1, 000000"
            << "Cell 1 of 32, column 1, row 1; " + black + "; With 000000: 1.00:1 fails AA";
        QTest::newRow("last cell")
            << "main"
            << "Picture1(32)" << int(QAccessible::Graphic) << "Chart cell 32, F80000"
            << "Cell 32 of 32, column 4, row 8; F80000 \u00B7 rgb(248, 0, 0) \u00B7 hsl(0.0, "
               "100.0%, 48.6%) \u00B7 \u2248 red; Black text 4.99:1 AA "
               "\u00B7 White text 4.20:1 AA large; With 000000: 4.99:1 AA";
        QTest::newRow("caption, as its text")
            << "main"
            << "Label1(2)" << int(QAccessible::StaticText) << "080000" << QString();
        QTest::newRow("swatch with its colour")
            << "main"
            << "Picture34" << int(QAccessible::Graphic) << "Preview 000000" << black + "; " + keys;
        QTest::newRow("read-out") << "main"
                                  << "Label40" << int(QAccessible::StaticText) << "000000" << keys;
        QTest::newRow("bar") << "main"
                             << "hsbGreen" << int(QAccessible::ScrollBar) << "Green" << QString();
        QTest::newRow("bar caption")
            << "main"
            << "Label36" << int(QAccessible::StaticText) << "Green" << QString();
        QTest::newRow("the options' group")
            << "main"
            << "Frame1" << int(QAccessible::Grouping) << "Chart channel and step" << QString();
        QTest::newRow("option") << "main"
                                << "Option1" << int(QAccessible::RadioButton) << "Red" << QString();
        QTest::newRow("range box")
            << "main"
            << "Text1" << int(QAccessible::EditableText) << "Range (From 1 to 8)" << QString();
        QTest::newRow("the colour typed in the read-out's place")
            << "main"
            << "ColourEntry" << int(QAccessible::EditableText) << "Colour" << QString();
        QTest::newRow("About button")
            << "main"
            << "Command1" << int(QAccessible::Button) << "About" << QString();
        QTest::newRow("Exit button")
            << "main"
            << "Command2" << int(QAccessible::Button) << "Exit" << QString();
        QTest::newRow("web link") << "main"
                                  << "Label34" << int(QAccessible::Link)
                                  << "https://www.morvane.example" << QString();
        QTest::newRow("About window")
            << "about"
            << "Form2" << int(QAccessible::Window) << "About Morvane RGB" << QString();
        QTest::newRow("the About window's frame, a group")
            << "about"
            << "Frame1" << int(QAccessible::Grouping) << "" << QString();
        QTest::newRow("spectrum, no colour")
            << "about"
            << "Picture1" << int(QAccessible::Graphic) << "Colour spectrum" << QString();
        QTest::newRow("mail link")
            << "about"
            << "Label2" << int(QAccessible::Link) << "support@morvane.example" << QString();
        QTest::newRow("OK") << "about"
                            << "Command1" << int(QAccessible::Button) << "OK" << QString();
        QTest::newRow("a label of the About window")
            << "about"
            << "Label10" << int(QAccessible::StaticText) << "Example :" << QString();
    }
    void whatIsHeard() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        FORM1_FIXTURE(f);
        QWidget *in = f.form.get();
        if (window == "about") {
            in = openAbout(f);
            QVERIFY(in);
        }
        QAccessibleInterface *accessible = heard(in, control);
        QVERIFY(accessible);
        QCOMPARE(int(accessible->role()), role);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
    }

    // Heard by a name of its own, the About window keeps the main window's caption as its
    // title, on the widget and on the window system's window.
    void theAboutWindowKeepsItsTitle() {
        FORM1_FIXTURE(f);
        ui::Form2 *about = openAbout(f);
        QVERIFY(about);
        const QString caption = "Morvane RGB - Hex Color Chart Maker";
        QCOMPARE(about->windowTitle(), caption);
        QCOMPARE(about->windowHandle()->title(), caption);
    }

    // The bars are heard with their values, and the swatch's and the cells' names follow the
    // colour as it changes.
    void namesFollowTheColour() {
        FORM1_FIXTURE(f);
        showWorkedExample(f);
        QCOMPARE(heard(f.form.get(), "Picture34")->text(QAccessible::Name),
                 QString("Preview ED86C7"));
        QCOMPARE(heard(f.form.get(), "Picture1(2)")->text(QAccessible::Name),
                 QString("Chart cell 2, ED86CB"));
        QCOMPARE(heard(f.form.get(), "Picture34")->text(QAccessible::Description),
                 QString("ED86C7 \u00B7 rgb(237, 134, 199) \u00B7 hsl(322.1, 74.1%, 72.7%) "
                         "\u00B7 \u2248 violet; "
                         "Black text 8.83:1 AAA \u00B7 White text 2.37:1 fails AA; "
                         "F2 or double-click: type a colour \u00B7 Ctrl+Shift+P: pick from the "
                         "screen"));
        QCOMPARE(heard(f.form.get(), "hsbGreen")->valueInterface()->currentValue().toInt(), 134);
    }

    // The chart's cells and captions are heard as its children, in the order they were laid out
    // (cell 1, caption 1, cell 2...), each with its own place on the screen, state and parent;
    // the focus is the cell's that holds it, not the chart's, and a screen reader can move it.
    void theChartsCellsAreItsChildren() {
        FORM1_FIXTURE(f);
        testsupport::showWorkedExample(f);
        ui::ChartBox *chart = f.chart();
        QAccessibleInterface *heardChart = QAccessible::queryAccessibleInterface(chart);
        QCOMPARE(heardChart->childCount(), 64);
        for (int i = 1; i <= 32; ++i) {
            QAccessibleInterface *cell = heardChart->child(2 * (i - 1));
            QAccessibleInterface *caption = heardChart->child(2 * (i - 1) + 1);
            QVERIFY(cell && caption);
            QCOMPARE(cell->text(QAccessible::Name),
                     QString("Chart cell %1, %2").arg(i).arg(f.caption(i)));
            QCOMPARE(caption->role(), QAccessible::StaticText);
            QCOMPARE(caption->text(QAccessible::Name), f.caption(i));
            for (const auto &[item, rect] : {std::pair{cell, chart->Picture1(i).rect},
                                             std::pair{caption, chart->Label1(i).rect}}) {
                QCOMPARE(item->parent(), heardChart);
                QCOMPARE(heardChart->indexOfChild(item),
                         heardChart->child(2 * (i - 1)) == item ? 2 * (i - 1) : 2 * (i - 1) + 1);
                QCOMPARE(item->rect(), QRect(chart->mapToGlobal(rect.topLeft()), rect.size()));
                QCOMPARE(heardChart->childAt(item->rect().center().x(), item->rect().center().y()),
                         item);
                QVERIFY(!item->state().invisible);
                QVERIFY(!item->state().focused);
            }
            QVERIFY(cell->state().focusable);
            QVERIFY(!caption->state().focusable);
        }

        QAccessibleInterface *cell9 = heard(f.form.get(), "Picture1(9)");
        QVERIFY(cell9->actionInterface());
        cell9->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QTRY_COMPARE(f.focusedCell(), std::optional(9));
        QVERIFY(cell9->state().focused);
        QVERIFY(!heardChart->state().focused);
        QCOMPARE(heardChart->focusChild(), cell9);
        // The chart itself holds the focus again: its own.
        QTest::keyClick(chart, Qt::Key_Home);
        QTest::keyClick(chart, Qt::Key_Backtab);
        QCOMPARE(f.focusedCell(), std::nullopt);
        QVERIFY(chart->hasFocus());
        QVERIFY(heardChart->state().focused);
        QVERIFY(!cell9->state().focused);

        chart->hide();
        QVERIFY(cell9->state().invisible);
        QVERIFY(heard(f.form.get(), "Label1(9)")->state().invisible);
    }

    // An option that a screen reader toggles chooses its channel, as a click does.
    void optionsCanBeToggled() {
        FORM1_FIXTURE(f);
        QAccessibleInterface *blue = heard(f.form.get(), "Option3");
        QVERIFY(blue && blue->actionInterface());
        blue->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(f.child<QRadioButton>("Option3")->isChecked());
        QCOMPARE(f.form->channelChoice(), 3.0);
        QCOMPARE(f.caption(2), QString("000008"));
    }

    // A screen reader's press on a link opens it, as a click does.
    void linksCanBePressed() {
        testsupport::RecordingShell shell;
        FORM1_FIXTURE(f);
        QAccessibleInterface *link = heard(f.form.get(), "Label34");
        QVERIFY(link && link->actionInterface());
        QVERIFY(link->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(shell.calls().size(), 1);
        QCOMPARE(shell.calls()[0].file, QString("https://www.morvane.example"));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
