// What start-up leaves in the main window, as plain values: the defaults, and each usable stored
// entry applied, the channel choice's three separate option tests among them.
#include "state/formstate.h"

#include <QTest>

using settings::StartupValues;
using state::StartupState;

Q_DECLARE_METATYPE(StartupValues)
Q_DECLARE_METATYPE(StartupState)

namespace QTest {
template <> char *toString(const StartupState &s) {
    return qstrdup(QString("edges %1,%2 rgb %3,%4,%5 choice %6 option %7 box [%8] step %9")
                       .arg(s.left ? QString::number(*s.left) : "-")
                       .arg(s.top ? QString::number(*s.top) : "-")
                       .arg(s.red)
                       .arg(s.green)
                       .arg(s.blue)
                       .arg(s.channelChoice)
                       .arg(s.selectedOption)
                       .arg(QString::fromStdString(s.stepText))
                       .arg(s.chartStep)
                       .toUtf8());
}
} // namespace QTest

namespace {
template <typename Change> StartupState defaultsWith(Change change) {
    StartupState state;
    change(state);
    return state;
}
template <typename Change> StartupValues storedWith(Change change) {
    StartupValues values;
    change(values);
    return values;
}
} // namespace

class TestFormState : public QObject {
    Q_OBJECT
private slots:
    void theDefaults() {
        const StartupState defaults;
        QCOMPARE(defaults.channelChoice, 1.0);
        QCOMPARE(defaults.selectedOption, 1);
        QCOMPARE(defaults.chartStep, std::int16_t(8));
        QCOMPARE(defaults.stepText, std::string("8"));
        QCOMPARE(defaults.red + defaults.green + defaults.blue, 0);
        QVERIFY(!defaults.top && !defaults.left);
        QCOMPARE(state::startupState(StartupValues{}), defaults);
    }

    void storedEntriesApplied_data() {
        QTest::addColumn<StartupValues>("stored");
        QTest::addColumn<StartupState>("state");
        QTest::newRow("option 2 selects green")
            << storedWith([](auto &v) { v.option = 2.0; }) << defaultsWith([](auto &s) {
                   s.channelChoice = 2;
                   s.selectedOption = 2;
               });
        QTest::newRow("option 3 selects blue")
            << storedWith([](auto &v) { v.option = 3.0; }) << defaultsWith([](auto &s) {
                   s.channelChoice = 3;
                   s.selectedOption = 3;
               });
        QTest::newRow("option 2.5 selects none, red stays")
            << storedWith([](auto &v) { v.option = 2.5; })
            << defaultsWith([](auto &s) { s.channelChoice = 2.5; });
        QTest::newRow("option 0 selects none")
            << storedWith([](auto &v) { v.option = 0.0; })
            << defaultsWith([](auto &s) { s.channelChoice = 0; });
        QTest::newRow("the box takes its text, the step its own") << storedWith([](auto &v) {
            v.rangeText = "300";
            v.step = std::nullopt;
        }) << defaultsWith([](auto &s) { s.stepText = "300"; });
        QTest::newRow("an empty box and step 0") << storedWith([](auto &v) {
            v.rangeText = "";
            v.step = std::int16_t(0);
        }) << defaultsWith([](auto &s) {
            s.stepText = "";
            s.chartStep = 0;
        });
        QTest::newRow("channels and one edge") << storedWith([](auto &v) {
            v.top = 900.0;
            v.green = 12;
        }) << defaultsWith([](auto &s) {
            s.top = 900.0;
            s.green = 12;
        });
    }
    void storedEntriesApplied() {
        QFETCH(StartupValues, stored);
        QFETCH(StartupState, state);
        QCOMPARE(state::startupState(stored), state);
    }

    // Handed to the chart as the nearest integer, a half to the even neighbour.
    void channelAsInteger_data() {
        QTest::addColumn<double>("choice");
        QTest::addColumn<int>("channel");
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("2.5 to 2") << 2.5 << 2;
        QTest::newRow("3.5 to 4") << 3.5 << 4;
        QTest::newRow("1.4 to 1") << 1.4 << 1;
        QTest::newRow("too large: no channel") << 1e10 << 0;
    }
    void channelAsInteger() {
        QFETCH(double, choice);
        QFETCH(int, channel);
        QCOMPARE(int(state::channelAsInteger(choice)), channel);
    }
};

QTEST_GUILESS_MAIN(TestFormState)
#include "tst_formstate.moc"
