// What a screen reader hears of both windows, read through QAccessible as AT-SPI and UI
// Automation read it: each control's role and name, the value of the bars, names that follow the
// colour, and links that can be pressed.
#include "support/form1fixture.h"

#include "support/recordingshell.h"
#include "ui/about/form2.h"
#include "ui/controls/channelbar.h"
#include <QRadioButton>

#include <QAccessible>

using testsupport::Form1Fixture;
using testsupport::openAbout;
using testsupport::showWorkedExample;

namespace {

QAccessibleInterface *heard(QWidget *window, const QString &name) {
    QWidget *control = window->objectName() == name ? window : window->findChild<QWidget *>(name);
    return control ? QAccessible::queryAccessibleInterface(control) : nullptr;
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
        const QString caption = "Morvane RGB - Hex Color Chart Maker";
        QTest::newRow("main window") << "main"
                                     << "Form1" << int(QAccessible::Window) << caption;
        QTest::newRow("chart panel, no colour")
            << "main"
            << "MainPic" << int(QAccessible::Graphic) << "Chart";
        QTest::newRow("chart cell with its colour")
            << "main"
            << "Picture1(1)" << int(QAccessible::Graphic) << "Chart cell 1, 000000";
        QTest::newRow("last cell")
            << "main"
            << "Picture1(32)" << int(QAccessible::Graphic) << "Chart cell 32, F80000";
        QTest::newRow("caption, as its text")
            << "main"
            << "Label1(2)" << int(QAccessible::StaticText) << "080000";
        QTest::newRow("swatch with its colour")
            << "main"
            << "Picture34" << int(QAccessible::Graphic) << "Preview 000000";
        QTest::newRow("read-out") << "main"
                                  << "Label40" << int(QAccessible::StaticText) << "000000";
        QTest::newRow("bar") << "main"
                             << "hsbGreen" << int(QAccessible::ScrollBar) << "Green";
        QTest::newRow("bar caption") << "main"
                                     << "Label36" << int(QAccessible::StaticText) << "Green";
        QTest::newRow("the options' group")
            << "main"
            << "Frame1" << int(QAccessible::Grouping) << "Chart channel and step";
        QTest::newRow("option") << "main"
                                << "Option1" << int(QAccessible::RadioButton) << "Red";
        QTest::newRow("range box")
            << "main"
            << "Text1" << int(QAccessible::EditableText) << "Range (From 1 to 8)";
        QTest::newRow("About button") << "main"
                                      << "Command1" << int(QAccessible::Button) << "About";
        QTest::newRow("Exit button") << "main"
                                     << "Command2" << int(QAccessible::Button) << "Exit";
        QTest::newRow("web link") << "main"
                                  << "Label34" << int(QAccessible::Link)
                                  << "https://www.morvane.example";
        QTest::newRow("About window") << "about"
                                      << "Form2" << int(QAccessible::Window) << caption;
        QTest::newRow("the About window's frame, a group")
            << "about"
            << "Frame1" << int(QAccessible::Grouping) << "";
        QTest::newRow("spectrum, no colour")
            << "about"
            << "Picture1" << int(QAccessible::Graphic) << "Colour spectrum";
        QTest::newRow("mail link")
            << "about"
            << "Label2" << int(QAccessible::Link) << "support@morvane.example";
        QTest::newRow("OK") << "about"
                            << "Command1" << int(QAccessible::Button) << "OK";
        QTest::newRow("a label of the About window")
            << "about"
            << "Label10" << int(QAccessible::StaticText) << "Example :";
    }
    void whatIsHeard() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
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
        // Nothing is said in a description that the name does not say.
        QCOMPARE(accessible->text(QAccessible::Description), QString());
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
        QCOMPARE(heard(f.form.get(), "hsbGreen")->valueInterface()->currentValue().toInt(), 134);
    }

    // An option that a screen reader toggles chooses its channel, as a click does.
    void optionsCanBeToggled() {
        FORM1_FIXTURE(f);
        QAccessibleInterface *blue = heard(f.form.get(), "Option3");
        QVERIFY(blue && blue->actionInterface());
        blue->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(f.child<QRadioButton>("Option3")->isChecked());
        QCOMPARE(f.form->channelChoice(), 3.0);
        QCOMPARE(f.text("Label1(2)"), QString("000008"));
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
