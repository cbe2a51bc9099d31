// The main window remembers: start-up applies what the store holds, closing writes the seven
// entries back, and no stored text, however odd or damaged, crashes it or paints a wrong chart.
#include "storedentries.h"
#include "support/recordingstore.h"
#include "ui/controls/channelbar.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>
#include <locale>

using testsupport::Form1Fixture;
using testsupport::Store;
using testsupport::store;
using testsupport::Stored;
using testsupport::storedEntries;

namespace {

// On the offscreen platform's 800 x 800 screen the 441 x 385 window, with the platform's frame
// of 2 pixels all round, centres on half pixels (177.5, 205.5) and stands on the next ones.
constexpr double centredLeft = 178 * 15; // 2670
constexpr double centredTop = 206 * 15;  // 3090

QString checkedOption(const Form1Fixture &f) {
    for (const char *name : {"Option1", "Option2", "Option3"}) {
        if (f.child<QRadioButton>(name)->isChecked()) {
            return name;
        }
    }
    return {};
}

} // namespace

class TestForm1Settings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::prepareTestApplication(); }

    // Start-up wires the table of entries (whose every case tst_entries holds) to the window:
    // the position, the bars, the option, the box and the step, and the chart they make. The
    // rows are the ones where the window does more than move a value into a control: its place
    // on the screen, an option that shows no choice, a chart that is not filled.
    void startUp_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<QList<int>>("rgb");
        QTest::addColumn<double>("channel");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("cell2"); // caption of the second chart cell

        const QList<int> black{0, 0, 0};
        QTest::newRow("nothing stored: centred, defaults")
            << Stored{} << centredLeft << centredTop << black << 1.0 << "Option1"
            << "8" << 8 << "080000";
        QTest::newRow("everything stored")
            << Stored{{"top", "1500"}, {"left", "2000"}, {"red", "237"}, {"green", "134"},
                      {"blue", "199"}, {"option", "3"},  {"range", "4"}}
            // 2000 twips is 133 1/3 pixels: the window stands on 133.
            << 1995.0 << 1500.0 << QList<int>{237, 134, 199} << 3.0 << "Option3"
            << "4" << 4 << "ED86CB";
        QTest::newRow("option 2 steps green")
            << Stored{{"option", "2"}} << centredLeft << centredTop << black << 2.0 << "Option2"
            << "8" << 8 << "000800";
        // 2.5 selects no option (red stays selected) and is handed to the chart as 2.
        QTest::newRow("option 2.5") << Stored{{"option", "2.5"}, {"range", "3"}} << centredLeft
                                    << centredTop << black << 2.5 << "Option1"
                                    << "3" << 3 << "000300";
        // 7 names no channel: the chart is never filled, only the swatch and read-out follow.
        QTest::newRow("option 7") << Stored{{"option", "7"}} << centredLeft << centredTop << black
                                  << 7.0 << "Option1"
                                  << "8" << 8 << "";
        QTest::newRow("range empty: empty box, step 0")
            << Stored{{"range", ""}} << centredLeft << centredTop << black << 1.0 << "Option1"
            << "" << 0 << "000000";
        QTest::newRow("range 300 shows, step keeps 8")
            << Stored{{"range", "300"}} << centredLeft << centredTop << black << 1.0 << "Option1"
            << "300" << 8 << "080000";
        QTest::newRow("top without left")
            << Stored{{"top", "900"}} << centredLeft << 900.0 << black << 1.0 << "Option1"
            << "8" << 8 << "080000";
        QTest::newRow("a place off every screen stays centred")
            << Stored{{"top", "-90000"}, {"left", "-90000"}} << centredLeft << centredTop << black
            << 1.0 << "Option1"
            << "8" << 8 << "080000";
        QTest::newRow("a place partly on the screen applies")
            << Stored{{"top", "11250"}, {"left", "10500"}} << 10500.0 << 11250.0 << black << 1.0
            << "Option1"
            << "8" << 8 << "080000";
        QTest::newRow("edges without a number put the window at the corner")
            << Stored{{"top", "x"}, {"left", ""}} << 0.0 << 0.0 << black << 1.0 << "Option1"
            << "8" << 8 << "080000";
    }
    void startUp() {
        QFETCH(Stored, stored);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(QList<int>, rgb);
        QFETCH(double, channel);
        QFETCH(QString, option);
        QFETCH(QString, box);
        QFETCH(int, step);
        QFETCH(QString, cell2);
        store(stored);
        const QByteArray before = testsupport::storeSnapshot();
        FORM1_FIXTURE(f, Store::AsLeft);
        QCOMPARE(f.form->position().left(), left);
        QCOMPARE(f.form->position().top(), top);
        QCOMPARE(f.child<ui::ChannelBar>("hsbRed")->value(), rgb[0]);
        QCOMPARE(f.child<ui::ChannelBar>("hsbGreen")->value(), rgb[1]);
        QCOMPARE(f.child<ui::ChannelBar>("hsbBlue")->value(), rgb[2]);
        QCOMPARE(f.form->channelChoice(), channel);
        QCOMPARE(checkedOption(f), option);
        QCOMPARE(f.child<QLineEdit>("Text1")->text(), box);
        QCOMPARE(f.form->chartStep(), step);
        const QString current = testsupport::hex(rgb[0], rgb[1], rgb[2]);
        QCOMPARE(f.text("Label40"), current);
        QCOMPARE(f.paintedColour("Picture34"), QColor(rgb[0], rgb[1], rgb[2]));
        QCOMPARE(f.caption(2), cell2);
        // Start-up writes nothing: the store is byte for byte as it was.
        QCOMPARE(testsupport::storeSnapshot(), before);
    }

    // Closing writes all seven entries with their exact texts, changed or not.
    void closingWritesAllSeven() {
        FORM1_FIXTURE(f);
        f.form->close();
        QMap<QString, QString> expected{{"top", "3090"}, {"left", "2670"}, {"red", "0"},
                                        {"green", "0"},  {"blue", "0"},    {"option", "1"},
                                        {"range", "8"}};
        QCOMPARE(storedEntries(), expected);
    }

    // The window reads and writes the store it is handed, and nothing else: all seven entries
    // read before the first redraw, all seven written, then put into the store, at closing.
    void theWindowUsesTheStoreItIsHanded() {
        store({{"red", "9"}});
        const QByteArray before = testsupport::storeSnapshot();
        auto given = std::make_unique<testsupport::RecordingStore>();
        testsupport::RecordingStore *recording = given.get();
        recording->entries = {{"green", "200"}, {"option", "2"}};
        FORM1_FIXTURE(f, Store::AsLeft, std::move(given));
        QCOMPARE(recording->reads, (QStringList{"top, ?", "left, ?", "red, ?", "green, ?",
                                                "blue, ?", "option, ?", "range, ?"}));
        QCOMPARE(f.text("Label40"), QString("00C800"));
        QCOMPARE(f.caption(2), QString("00D000"));
        QVERIFY(recording->writes.isEmpty());
        f.form->close();
        QCOMPARE(recording->writes, (QStringList{"top=3090", "left=2670", "red=0", "green=200",
                                                 "blue=0", "option=2", "range=8"}));
        QCOMPARE(recording->syncs, 1);
        QCOMPARE(testsupport::storeSnapshot(), before);
    }

    // Closing writes where the window's frame stands, in whole pixels' twips: a stored place
    // between two pixels comes back as the nearer one, and one that closing wrote comes back
    // exactly.
    void closingWritesWhereTheWindowStands_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("a whole pixel") << "1230"
                                       << "1230";
        QTest::newRow("nearer the pixel below") << "1234"
                                                << "1230";
        QTest::newRow("nearer the pixel above") << "1238"
                                                << "1245";
        QTest::newRow("a half pixel") << "1237.5"
                                      << "1245";
        QTest::newRow("a fraction of a twip") << "1230.4"
                                              << "1230";
    }
    void closingWritesWhereTheWindowStands() {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        store({{"top", stored}, {"left", stored}});
        {
            FORM1_FIXTURE(f, Store::AsLeft);
            f.form->close();
        }
        QCOMPARE(storedEntries().value("top"), written);
        QCOMPARE(storedEntries().value("left"), written);
    }

    // Where the window system tells nothing of where the window stands (a Wayland compositor
    // places it), closing writes the edges back as start-up read them, and a missing one stays
    // missing; the other five are written as usual.
    void closingWithoutAPositionKeepsTheEdgesAsRead_data() {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QString>("top");  // "?" for none written
        QTest::addColumn<QString>("left"); // "?" for none written
        QTest::newRow("both stored") << Stored{{"top", "1234.5"}, {"left", "x7"}} << "1234.5"
                                     << "x7";
        QTest::newRow("top only") << Stored{{"top", "900"}} << "900"
                                  << "?";
        QTest::newRow("nothing stored") << Stored{} << "?"
                                        << "?";
    }
    void closingWithoutAPositionKeepsTheEdgesAsRead() {
        QFETCH(Stored, stored);
        QFETCH(QString, top);
        QFETCH(QString, left);
        store(stored);
        {
            ui::Form1 form(std::make_unique<settings::QSettingsStore>(), ui::unknownPlacement());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            form.move(300, 200);
            QTest::keyClick(form.findChild<QWidget *>("hsbRed"), Qt::Key_PageDown);
            form.close();
        }
        const QMap<QString, QString> entries = storedEntries();
        QCOMPARE(entries.value("top", "?"), top);
        QCOMPARE(entries.value("left", "?"), left);
        QCOMPARE(entries.value("red"), QString("16"));
        QCOMPARE(entries.value("range"), QString("8"));
    }

    // A run after a normal closing restores what the user left.
    void aRunAfterClosingRestores() {
        {
            FORM1_FIXTURE(f);
            f.form->move(120, 45);
            f.child<ui::ChannelBar>("hsbRed")->setValue(200);
            QTest::keyClick(f.child("hsbGreen"), Qt::Key_PageDown);
            QTest::mouseClick(f.child("Option3"), Qt::LeftButton);
            QTest::keyClick(f.child("Text1"), Qt::Key_3);
            QTest::mouseClick(f.child("Command2"), Qt::LeftButton); // "E&xit"
            QVERIFY(!f.form->isVisible());
        }
        QMap<QString, QString> expected{{"top", "675"},  {"left", "1800"}, {"red", "200"},
                                        {"green", "16"}, {"blue", "0"},    {"option", "3"},
                                        {"range", "3"}};
        QCOMPARE(storedEntries(), expected);
        FORM1_FIXTURE(again, Store::AsLeft);
        QCOMPARE(again.form->pos(), QPoint(120, 45));
        QCOMPARE(again.text("Label40"), QString("C81000"));
        QVERIFY(again.child<QRadioButton>("Option3")->isChecked());
        QCOMPARE(again.child<QLineEdit>("Text1")->text(), QString("3"));
        QCOMPARE(again.caption(2), QString("C81003"));
    }

    // The box's text, not the step, comes back exactly, whatever it holds; a fraction of the
    // channel choice is kept; numbers are written with "." whatever the user's locale.
    void textsRoundTrip_data() {
        QTest::addColumn<QString>("range");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "  4  ";
        QTest::newRow("separators") << "1,2;3=4 # x";
        QTest::newRow("quotes and backslashes") << "\"a\" 'b' \\c\\";
        QTest::newRow("question mark first") << "?x";
        QTest::newRow("brackets") << "[startup]";
        QTest::newRow("non-ASCII") << "\u00e9\u00df\u4e2d";
        QTest::newRow("line break") << "1\n2";
        QTest::newRow("longer than a text box's usual limit") << QString(40000, QChar('7'));
    }
    void textsRoundTrip() {
        QFETCH(QString, range);
        store({{"option", "2.5"}, {"range", range}});
        // A user whose numbers use a decimal comma, in Qt and in the C++ library.
        struct CommaPoint : std::numpunct<char> {
            char do_decimal_point() const override { return ','; }
        };
        const std::locale oldLocale =
            std::locale::global(std::locale(std::locale(), new CommaPoint));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        {
            FORM1_FIXTURE(f, Store::AsLeft);
            QCOMPARE(f.child<QLineEdit>("Text1")->text(), range);
            f.form->close();
        }
        QLocale::setDefault(QLocale::c());
        std::locale::global(oldLocale);
        QCOMPARE(storedEntries().value("option"), QString("2.5"));
        QCOMPARE(storedEntries().value("range"), range);
        FORM1_FIXTURE(again, Store::AsLeft);
        QCOMPARE(again.child<QLineEdit>("Text1")->text(), range);
        QCOMPARE(again.form->channelChoice(), 2.5);
    }

    // A click on the option that a stored fraction chose makes the choice that option's whole
    // channel, though the option was checked already.
    void clickingTheChosenOptionMakesAStoredFractionWhole() {
        store({{"option", "1.4"}});
        FORM1_FIXTURE(f, Store::AsLeft);
        QCOMPARE(f.form->channelChoice(), 1.4);
        QVERIFY(f.child<QRadioButton>("Option1")->isChecked());
        QTest::mouseClick(f.child("Option1"), Qt::LeftButton);
        QCOMPARE(f.form->channelChoice(), 1.0);
    }

    void minimizedWindowWritesItsNormalPlace() {
        FORM1_FIXTURE(f);
        f.form->move(150, 90);
        f.form->showMinimized();
        QTRY_VERIFY(f.form->isMinimized());
        f.form->close();
        QCOMPARE(storedEntries().value("left"), QString("2250"));
        QCOMPARE(storedEntries().value("top"), QString("1350"));
    }
};

QTEST_MAIN(TestForm1Settings)
#include "tst_form1settings.moc"
