// The table of the seven entries: what start-up makes of every stored text (the one table of
// stored-entry cases; the window's own tests only show that it wires the table to its controls),
// which option shows the channel choice, how the choice reaches the chart, and what closing
// writes.
#include "state/entries.h"
#include "support/recordingstore.h"
#include "support/storedtexts.h"

#include <QTest>

#include <functional>
#include <memory>

using state::FormState;
using state::StoredTexts;
using testsupport::RecordingStore;
using testsupport::stored;

namespace {

// Start-up's defaults with `change` made.
FormState defaultsWith(const std::function<void(FormState &)> &change) {
    FormState state = state::startupDefaults();
    change(state);
    return state;
}

FormState defaults() {
    return state::startupDefaults();
}

} // namespace

class TestEntries : public QObject {
    Q_OBJECT
private slots:
    // What start-up leaves in the window for the texts read, and which option it selects
    // (0: none, so "&Red" stays selected).
    void startupState_data() {
        QTest::addColumn<StoredTexts>("texts");
        QTest::addColumn<FormState>("state");
        QTest::addColumn<int>("option");

        // The first run: centred, black, "&Red", and the box showing "8".
        QTest::newRow("nothing stored") << state::nothingStored()
                                        << FormState{.top = std::nullopt,
                                                     .left = std::nullopt,
                                                     .red = 0,
                                                     .green = 0,
                                                     .blue = 0,
                                                     .channelChoice = 1,
                                                     .stepBox = {.text = "8", .chartStep = 8}}
                                        << 1;
        QTest::newRow("no entry at all") << StoredTexts{} << defaults() << 1;
        QTest::newRow("after a normal closing")
            << stored({{"top", "1335"},
                       {"left", "667.5"},
                       {"red", "237"},
                       {"green", "134"},
                       {"blue", "199"},
                       {"option", "3"},
                       {"range", "5"}})
            << FormState{.top = 1335,
                         .left = 667.5,
                         .red = 237,
                         .green = 134,
                         .blue = 199,
                         .channelChoice = 3,
                         .stepBox = {.text = "5", .chartStep = 5}}
            << 3;
        QTest::newRow("a stored ? counts as missing") << stored({{"red", "?"}}) << defaults() << 1;
        QTest::newRow("? with more is present")
            << stored({{"red", "? "}, {"range", "?x"}})
            << defaultsWith([](auto &s) { s.stepBox = {.text = "?x", .chartStep = 0}; }) << 1;

        QTest::newRow("top present, left missing")
            << stored({{"top", "2000"}}) << defaultsWith([](auto &s) { s.top = 2000.0; }) << 1;
        QTest::newRow("top off the screen, negative half twip")
            << stored({{"top", "-7.5"}}) << defaultsWith([](auto &s) { s.top = -7.5; }) << 1;
        QTest::newRow("top without a number puts the edge at 0")
            << stored({{"top", "abc"}}) << defaultsWith([](auto &s) { s.top = 0.0; }) << 1;
        QTest::newRow("top 1e999 is not finite, left still applies")
            << stored({{"top", "1e999"}, {"left", "90"}})
            << defaultsWith([](auto &s) { s.left = 90.0; }) << 1;
        QTest::newRow("left -1e999 is not finite")
            << stored({{"left", "-1e999"}}) << defaults() << 1;

        QTest::newRow("red 12abc")
            << stored({{"red", "12abc"}}) << defaultsWith([](auto &s) { s.red = 12; }) << 1;
        QTest::newRow("red 300 keeps its default, green and blue apply")
            << stored({{"red", "300"}, {"green", "255"}, {"blue", " 7"}})
            << defaultsWith([](auto &s) {
                   s.green = 255;
                   s.blue = 7;
               })
            << 1;
        QTest::newRow("green -1 keeps its default") << stored({{"green", "-1"}}) << defaults() << 1;
        QTest::newRow("blue 1e10 has no integer") << stored({{"blue", "1e10"}}) << defaults() << 1;
        QTest::newRow("red 255.4 rounds into range")
            << stored({{"red", "255.4"}}) << defaultsWith([](auto &s) { s.red = 255; }) << 1;
        QTest::newRow("red 255.5 rounds out of range")
            << stored({{"red", "255.5"}}) << defaults() << 1;
        QTest::newRow("red -0.5 rounds to 0") << stored({{"red", "-0.5"}, {"green", "3"}})
                                              << defaultsWith([](auto &s) { s.green = 3; }) << 1;
        QTest::newRow("red without a number gives 0")
            << stored({{"red", "many"}}) << defaults() << 1;

        QTest::newRow("option 2 selects green")
            << stored({{"option", "2"}}) << defaultsWith([](auto &s) { s.channelChoice = 2; }) << 2;
        QTest::newRow("option 2.0 is 2") << stored({{"option", "2.0"}})
                                         << defaultsWith([](auto &s) { s.channelChoice = 2; }) << 2;
        QTest::newRow("option 7 applies, selects none")
            << stored({{"option", "7"}}) << defaultsWith([](auto &s) { s.channelChoice = 7; }) << 0;
        QTest::newRow("option 2.5 keeps its fraction, selects none")
            << stored({{"option", "2.5"}}) << defaultsWith([](auto &s) { s.channelChoice = 2.5; })
            << 0;
        QTest::newRow("option abc gives 0, selects none")
            << stored({{"option", "abc"}}) << defaultsWith([](auto &s) { s.channelChoice = 0; })
            << 0;
        QTest::newRow("option -32768.5 rounds into int16")
            << stored({{"option", "-32768.5"}})
            << defaultsWith([](auto &s) { s.channelChoice = -32768.5; }) << 0;
        QTest::newRow("option 32767.5 rounds out of int16")
            << stored({{"option", "32767.5"}}) << defaults() << 1;
        QTest::newRow("option 1e10 cannot be handed on")
            << stored({{"option", "1e10"}}) << defaults() << 1;
        QTest::newRow("option 1e999") << stored({{"option", "1e999"}}) << defaults() << 1;

        QTest::newRow("range 12") << stored({{"range", "12"}}) << defaultsWith([](auto &s) {
            s.stepBox = {.text = "12", .chartStep = 12};
        }) << 1;
        QTest::newRow("range empty: box empty, step 0")
            << stored({{"range", ""}})
            << defaultsWith([](auto &s) { s.stepBox = {.text = "", .chartStep = 0}; }) << 1;
        QTest::newRow("range 300: box shows it, step keeps its default")
            << stored({{"range", "300"}})
            << defaultsWith([](auto &s) { s.stepBox = {.text = "300", .chartStep = 8}; }) << 1;
        QTest::newRow("range -1: step keeps its default")
            << stored({{"range", "-1"}})
            << defaultsWith([](auto &s) { s.stepBox = {.text = "-1", .chartStep = 8}; }) << 1;
        QTest::newRow("range 1e999: no integer")
            << stored({{"range", "1e999"}})
            << defaultsWith([](auto &s) { s.stepBox = {.text = "1e999", .chartStep = 8}; }) << 1;
        QTest::newRow("range text kept exactly, blanks and all")
            << stored({{"range", " 3 apples\n"}})
            << defaultsWith([](auto &s) { s.stepBox = {.text = " 3 apples\n", .chartStep = 3}; })
            << 1;
        QTest::newRow("range 2.5 rounds to even 2")
            << stored({{"range", "2.5"}})
            << defaultsWith([](auto &s) { s.stepBox = {.text = "2.5", .chartStep = 2}; }) << 1;
    }
    void startupState() {
        QFETCH(StoredTexts, texts);
        QFETCH(FormState, state);
        QFETCH(int, option);
        const FormState made = state::startupState(texts);
        QCOMPARE(made, state);
        QCOMPARE(state::optionFor(made.channelChoice).value_or(0), option);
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

    void readsAllSevenInOrderWithTheDefaultText() {
        RecordingStore store;
        const QStringList keys{"top", "left", "red", "green", "blue", "option", "range"};
        for (const QString &key : keys) {
            store.entries.insert_or_assign(key.toStdString(), "text of " + key.toStdString());
        }
        const StoredTexts texts = state::readStored(store);
        QCOMPARE(texts, (StoredTexts{{"top", "text of top"},
                                     {"left", "text of left"},
                                     {"red", "text of red"},
                                     {"green", "text of green"},
                                     {"blue", "text of blue"},
                                     {"option", "text of option"},
                                     {"range", "text of range"}}));
        QStringList reads;
        for (const QString &key : keys) {
            reads << key + ", ?";
        }
        QCOMPARE(store.reads, reads);
        QVERIFY(store.writes.empty());
        QCOMPARE(state::readStored(*std::make_unique<RecordingStore>()), state::nothingStored());
    }

    void writeClosing_data() {
        QTest::addColumn<FormState>("state");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("whole twips, a channel, a digit")
            << FormState{.top = 2475,
                         .left = 4260,
                         .red = 237,
                         .green = 134,
                         .blue = 199,
                         .channelChoice = 2,
                         .stepBox = {.text = "5", .chartStep = 5}}
            << QStringList{"top=2475", "left=4260", "red=237", "green=134",
                           "blue=199", "option=2",  "range=5"};
        QTest::newRow("half twips, fraction option, empty box, the step not written")
            << FormState{.top = 667.5,
                         .left = -0.5,
                         .red = 0,
                         .green = 255,
                         .blue = 10,
                         .channelChoice = 2.5,
                         .stepBox = {.text = "", .chartStep = 4}}
            << QStringList{"top=667.5", "left=-0.5",  "red=0", "green=255",
                           "blue=10",   "option=2.5", "range="};
        QTest::newRow("off the screen, option 7, box text unchanged")
            << FormState{.top = -30000,
                         .left = 100000,
                         .red = 1,
                         .green = 2,
                         .blue = 3,
                         .channelChoice = 7,
                         .stepBox = {.text = " 12 ;\"x\"", .chartStep = 8}}
            << QStringList{"top=-30000", "left=100000", "red=1",           "green=2",
                           "blue=3",     "option=7",    "range= 12 ;\"x\""};
    }
    void writeClosing() {
        QFETCH(FormState, state);
        QFETCH(QStringList, writes);
        RecordingStore store;
        state::writeClosing(store, state);
        QCOMPARE(store.writes, writes);
        QVERIFY(store.reads.empty());
    }

    // Where the window system tells nothing of where the window stands, the edges are written
    // back as start-up read them, and a missing one stays missing.
    void closingWithoutAPositionWritesTheEdgesAsRead() {
        RecordingStore store;
        state::writeClosing(store, defaultsWith([](auto &s) { s.top = s.left = 15; }),
                            std::make_unique<StoredTexts>(stored({{"top", "x7"}})).get());
        QCOMPARE(store.writes,
                 (QStringList{"top=x7", "red=0", "green=0", "blue=0", "option=1", "range=8"}));
    }

    // A run that changes nothing writes back the texts it read, and those start the next run
    // the same way.
    void closingAfterStartupWritesTheSameTexts_data() {
        QTest::addColumn<StoredTexts>("texts");
        QTest::newRow("normal") << stored({{"top", "1335"},
                                           {"left", "667.5"},
                                           {"red", "237"},
                                           {"green", "134"},
                                           {"blue", "199"},
                                           {"option", "2"},
                                           {"range", "5"}});
        QTest::newRow("unusual but usable") << stored({{"top", "-15"},
                                                       {"left", "0.25"},
                                                       {"red", "0"},
                                                       {"green", "255"},
                                                       {"blue", "1"},
                                                       {"option", "-32768.5"},
                                                       {"range", "é, ; = \"\\\n"}});
    }
    void closingAfterStartupWritesTheSameTexts() {
        QFETCH(StoredTexts, texts);
        RecordingStore store;
        state::writeClosing(store, state::startupState(texts));
        QCOMPARE(state::readStored(store), texts);
    }
};

QTEST_GUILESS_MAIN(TestEntries)
#include "tst_entries.moc"
