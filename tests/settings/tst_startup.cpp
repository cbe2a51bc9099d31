// Start-up's applying of the seven entries, and closing's writing of them.
#include "settings/entries.h"
#include "settings/startup.h"
#include "settings/startupstrings.h"

#include <QTest>

#include <algorithm>

#include <map>
#include <string>
#include <utility>

using namespace settings;

namespace {

// A store in memory that keeps the order of what was asked of it.
class RecordingStore : public Store {
public:
    std::map<std::string, std::string, std::less<>> entries;
    QStringList reads;  // "key, default text"
    QStringList writes; // "key=text"

    std::string read(std::string_view key, std::string_view defaultText) override {
        reads << QString::fromUtf8(key.data(), key.size()) + ", " +
                     QString::fromUtf8(defaultText.data(), defaultText.size());
        const auto found = entries.find(key);
        return found == entries.end() ? std::string(defaultText) : found->second;
    }
    void write(std::string_view key, std::string_view text) override {
        writes << QString::fromUtf8(key.data(), key.size()) + "=" +
                      QString::fromUtf8(text.data(), text.size());
        entries.insert_or_assign(std::string(key), std::string(text));
    }
};

// The given entries stored, the others missing.
StartupTexts stored(std::initializer_list<std::pair<std::string_view, std::string>> entries) {
    StartupTexts texts = nothingStored();
    for (const auto &[name, text] : entries) {
        const auto entry = std::find_if(startupEntries.begin(), startupEntries.end(),
                                        [&](const StartupEntry &e) { return e.key == name; });
        texts.*entry->text = text;
    }
    return texts;
}

QStringList sevenWrites(const QStringList &texts) {
    QStringList writes;
    const QStringList keys{"top", "left", "red", "green", "blue", "option", "range"};
    for (qsizetype i = 0; i < keys.size(); ++i) {
        writes << keys[i] + "=" + texts[i];
    }
    return writes;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void resolveStartup_data() {
        QTest::addColumn<StartupTexts>("texts");
        QTest::addColumn<StartupValues>("values");
        const StartupValues none;
        auto with = [](auto change) {
            StartupValues v;
            change(v);
            return v;
        };

        QTest::newRow("nothing stored") << nothingStored() << none;
        QTest::newRow("after a normal closing")
            << StartupTexts{"1335", "667.5", "237", "134", "199", "2", "5"}
            << StartupValues{1335.0, 667.5, 237, 134, 199, 2.0, "5", 5};
        QTest::newRow("a stored ? counts as missing") << stored({{"red", "?"}}) << none;
        QTest::newRow("? with more is present")
            << stored({{"red", "? "}, {"range", "?x"}}) << with([](auto &v) {
                   v.red = 0;
                   v.rangeText = "?x";
                   v.step = 0;
               });

        QTest::newRow("top present, left missing")
            << stored({{"top", "2000"}}) << with([](auto &v) { v.top = 2000.0; });
        QTest::newRow("top off the screen, negative half twip")
            << stored({{"top", "-7.5"}}) << with([](auto &v) { v.top = -7.5; });
        QTest::newRow("top without a number puts the edge at 0")
            << stored({{"top", "abc"}}) << with([](auto &v) { v.top = 0.0; });
        QTest::newRow("top 1e999 is not finite, left still applies")
            << stored({{"top", "1e999"}, {"left", "90"}}) << with([](auto &v) { v.left = 90.0; });
        QTest::newRow("left -1e999 is not finite") << stored({{"left", "-1e999"}}) << none;

        QTest::newRow("red 12abc")
            << stored({{"red", "12abc"}}) << with([](auto &v) { v.red = 12; });
        QTest::newRow("red 300 keeps its default, green and blue apply")
            << stored({{"red", "300"}, {"green", "255"}, {"blue", "0"}}) << with([](auto &v) {
                   v.green = 255;
                   v.blue = 0;
               });
        QTest::newRow("green -1 keeps its default") << stored({{"green", "-1"}}) << none;
        QTest::newRow("blue 1e10 has no integer") << stored({{"blue", "1e10"}}) << none;
        QTest::newRow("red 255.4 rounds into range")
            << stored({{"red", "255.4"}}) << with([](auto &v) { v.red = 255; });
        QTest::newRow("red 255.5 rounds out of range") << stored({{"red", "255.5"}}) << none;
        QTest::newRow("red -0.5 rounds to 0")
            << stored({{"red", "-0.5"}}) << with([](auto &v) { v.red = 0; });
        QTest::newRow("blue without a number gives 0")
            << stored({{"blue", ""}}) << with([](auto &v) { v.blue = 0; });

        QTest::newRow("option 2") << stored({{"option", "2"}})
                                  << with([](auto &v) { v.option = 2.0; });
        QTest::newRow("option 2.0")
            << stored({{"option", "2.0"}}) << with([](auto &v) { v.option = 2.0; });
        QTest::newRow("option 7 applies")
            << stored({{"option", "7"}}) << with([](auto &v) { v.option = 7.0; });
        QTest::newRow("option 2.5 keeps its fraction")
            << stored({{"option", "2.5"}}) << with([](auto &v) { v.option = 2.5; });
        QTest::newRow("option abc gives 0")
            << stored({{"option", "abc"}}) << with([](auto &v) { v.option = 0.0; });
        QTest::newRow("option -32768.5 rounds into int16")
            << stored({{"option", "-32768.5"}}) << with([](auto &v) { v.option = -32768.5; });
        QTest::newRow("option 32767.5 rounds out of int16")
            << stored({{"option", "32767.5"}}) << none;
        QTest::newRow("option 1e10 cannot be handed on") << stored({{"option", "1e10"}}) << none;
        QTest::newRow("option 1e999") << stored({{"option", "1e999"}}) << none;

        QTest::newRow("range 12") << stored({{"range", "12"}}) << with([](auto &v) {
            v.rangeText = "12";
            v.step = 12;
        });
        QTest::newRow("range empty: box empty, step 0")
            << stored({{"range", ""}}) << with([](auto &v) {
                   v.rangeText = "";
                   v.step = 0;
               });
        QTest::newRow("range 300: box shows it, step keeps its default")
            << stored({{"range", "300"}}) << with([](auto &v) { v.rangeText = "300"; });
        QTest::newRow("range -1: step keeps its default")
            << stored({{"range", "-1"}}) << with([](auto &v) { v.rangeText = "-1"; });
        QTest::newRow("range 1e999: no integer")
            << stored({{"range", "1e999"}}) << with([](auto &v) { v.rangeText = "1e999"; });
        QTest::newRow("range text kept exactly, blanks and all")
            << stored({{"range", " 3 apples\n"}}) << with([](auto &v) {
                   v.rangeText = " 3 apples\n";
                   v.step = 3;
               });
        QTest::newRow("range 2.5 rounds to even 2")
            << stored({{"range", "2.5"}}) << with([](auto &v) {
                   v.rangeText = "2.5";
                   v.step = 2;
               });
    }
    void resolveStartup() {
        QFETCH(StartupTexts, texts);
        QFETCH(StartupValues, values);
        QCOMPARE(settings::resolveStartup(texts), values);
    }

    void readsAllSevenInOrderWithTheDefaultText() {
        RecordingStore store;
        for (const auto name : {"top", "left", "red", "green", "blue", "option", "range"}) {
            store.entries.insert_or_assign(name, "text of " + std::string(name));
        }
        const StartupTexts texts = readStartupTexts(store);
        QCOMPARE(texts, (StartupTexts{"text of top", "text of left", "text of red", "text of green",
                                      "text of blue", "text of option", "text of range"}));
        QCOMPARE(store.reads, QStringList({"top, ?", "left, ?", "red, ?", "green, ?", "blue, ?",
                                           "option, ?", "range, ?"}));
        QVERIFY(store.writes.empty());
    }

    void readingAnEmptyStoreGivesTheDefaultText() {
        RecordingStore store;
        QCOMPARE(readStartupTexts(store), nothingStored());
    }

    void writeClosing_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("left");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::addColumn<double>("option");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QStringList>("writes");
        QTest::newRow("whole twips, a channel, a digit")
            << 2475.0 << 4260.0 << 237 << 134 << 199 << 2.0 << "5"
            << sevenWrites({"2475", "4260", "237", "134", "199", "2", "5"});
        QTest::newRow("half twips, fraction option, empty box")
            << 667.5 << -0.5 << 0 << 255 << 10 << 2.5 << ""
            << sevenWrites({"667.5", "-0.5", "0", "255", "10", "2.5", ""});
        QTest::newRow("off the screen, option 7, box text unchanged")
            << -30000.0 << 100000.0 << 1 << 2 << 3 << 7.0 << " 12 ;\"x\""
            << sevenWrites({"-30000", "100000", "1", "2", "3", "7", " 12 ;\"x\""});
    }
    void writeClosing() {
        QFETCH(double, top);
        QFETCH(double, left);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QFETCH(double, option);
        QFETCH(QString, range);
        QFETCH(QStringList, writes);
        RecordingStore store;
        settings::writeClosing(store, {top, left, red, green, blue, option, range.toStdString()});
        QCOMPARE(store.writes, writes);
        QVERIFY(store.reads.empty());
    }

    // A run that changes nothing writes back the texts it read, and those start the next run
    // the same way.
    void closingAfterStartupWritesTheSameTexts_data() {
        QTest::addColumn<StartupTexts>("texts");
        QTest::newRow("normal") << StartupTexts{"1335", "667.5", "237", "134", "199", "2", "5"};
        QTest::newRow("unusual but usable")
            << StartupTexts{"-15", "0.25", "0", "255", "1", "-32768.5", "é, ; = \"\\\n"};
    }
    void closingAfterStartupWritesTheSameTexts() {
        QFETCH(StartupTexts, texts);
        const StartupValues values = settings::resolveStartup(texts);
        RecordingStore store;
        settings::writeClosing(store, {*values.top, *values.left, *values.red, *values.green,
                                       *values.blue, *values.option, *values.rangeText});
        QCOMPARE(readStartupTexts(store), texts);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
