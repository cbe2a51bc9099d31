// Fuzz target: arbitrary bytes as the user's settings file, through the real store's reading at
// start-up and its writing at closing, in a temporary XDG_CONFIG_HOME. The first 64 bytes of the
// input also serve as the range text that closing writes, so that the writer is fuzzed too.
//
// It stops the run (a trap) when reading and QSettings disagree on a file without QSettings'
// markup or escaped names, when closing fails on a writable folder, when the next start-up does
// not read back what closing wrote, or when closing loses another section's entries.

#include "settings/entries.h"
#include "settings/inifile.h"
#include "settings/qsettingsstore.h"
#include "state/entries.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// Names the failed check before stopping, since the optimizer merges the traps.
void check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        __builtin_trap();
    }
}
#define require(condition) check(condition, #condition)

// The temporary XDG_CONFIG_HOME, removed when the run ends.
const QString &folder() {
    static QTemporaryDir made(QDir::tempPath() + "/store-fuzz-XXXXXX");
    static const QString path = [] {
        require(made.isValid());
        ::setenv("XDG_CONFIG_HOME", QFile::encodeName(made.path()).constData(), 1);
        return made.path();
    }();
    return path;
}

void put(const QString &path, const QByteArray &bytes) {
    QFile::remove(path);
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

// What QSettings itself reads from the bytes: the seven texts, and every entry of other
// sections. A fresh file name each time, since QSettings keeps files it has read in memory.
std::pair<std::map<std::string, std::string>, std::map<QString, QVariant>>
qsettingsView(const QByteArray &bytes) {
    static int count = 0;
    const QString path = folder() + "/view-" + QString::number(++count) + ".ini";
    put(path, bytes);
    std::map<std::string, std::string> texts; // the section's text entries
    std::map<QString, QVariant> others;
    {
        QSettings settings(path, QSettings::IniFormat);
        // Every section parsed: QSettings' lookup of one key can miss a section that follows
        // a damaged section name.
        for (const QString &key : settings.allKeys()) {
            const QVariant value = settings.value(key);
            if (!key.startsWith("startup/")) {
                others[key] = value;
            } else if (value.typeId() == QMetaType::QString) {
                texts[key.sliced(8).toStdString()] = value.toString().toStdString();
            } else if (value.typeId() == QMetaType::QStringList) {
                texts[key.sliced(8).toStdString()] = value.toStringList().join(',').toStdString();
            }
        }
    }
    QFile::remove(path);
    return {texts, others};
}

// The entries present, by key.
std::map<std::string, std::string> present(const state::StoredTexts &texts) {
    std::map<std::string, std::string> map;
    for (const auto &[key, text] : texts) {
        if (!settings::isMissing(text)) {
            map[key] = text;
        }
    }
    return map;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString conf = folder() + "/Morvane RGB.conf";
    put(conf, input);

    state::StoredTexts read;
    {
        settings::QSettingsStore store;
        read = state::readStored(store);
    }
    // Without markup ("@") and escaped names ("%", "/" and "\" in names), the store reads what
    // QSettings reads, except that an entry stored as exactly "?" is missing in both.
    const bool plain = !input.contains('@') && !input.contains('%') && !input.contains('/') &&
                       !input.contains('\\');
    const auto [before, othersBefore] = qsettingsView(input);
    if (plain) {
        std::map<std::string, std::string> expected = before;
        std::erase_if(expected, [&read](const auto &entry) {
            return entry.second == "?" || !read.contains(entry.first);
        });
        require(present(read) == expected);
    }

    const std::string range(input.constData(), std::min<std::size_t>(size, 64));
    const state::FormState closing{.top = -667.5,
                                   .left = 1335,
                                   .red = 12,
                                   .green = 34,
                                   .blue = 56,
                                   .channelChoice = 2.5,
                                   .stepBox = {.text = range, .chartStep = 8}};
    {
        settings::QSettingsStore store;
        state::writeClosing(store, closing);
        store.sync();
        require(store.status() != QSettings::AccessError);
    }
    state::StoredTexts again;
    {
        settings::QSettingsStore store;
        again = state::readStored(store);
    }
    const std::string rangeBack = settings::ini::readBackForm(range);
    const state::StoredTexts expectedAgain{{"top", "-667.5"},   {"left", "1335"}, {"red", "12"},
                                           {"green", "34"},     {"blue", "56"},   {"option", "2.5"},
                                           {"range", rangeBack}};
    require(again == expectedAgain);

    // QSettings reads the new file the same way, and finds the other sections' entries as they
    // were, unless the file was too damaged to keep anything but the section.
    QFile file(conf);
    require(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    const auto [after, othersAfter] = qsettingsView(written);
    require(after.at("range") == rangeBack && after.at("option") == "2.5");
    const bool sectionAlone = written.startsWith("[startup]\n") && written.count("\n[") == 0;
    if (plain && !sectionAlone) {
        require(othersAfter == othersBefore);
    }
    return 0;
}
