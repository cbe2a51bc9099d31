// Fuzz target: arbitrary bytes as the user's settings file, through the real store's reading at
// start-up and its writing at closing, in a temporary XDG_CONFIG_HOME. The first 64 bytes of the
// input also serve as the range text that closing writes, so that the writer is fuzzed too.
//
// QSettings is the judge. Every input is read by QSettings in INI format as well, and the run
// stops with a named message where the store reads one of the seven entries otherwise than
// QSettings does (save for the differences in `deliberateDifference`), where it calls a file
// damaged that QSettings does not or the other way round, where closing fails on a writable
// folder, where QSettings does not read back exactly the seven texts written, or where an entry
// that QSettings read outside those seven is gone or changed after closing.

#include "settings/entries.h"
#include "settings/inifile.h"
#include "settings/qsettingsstore.h"
#include "state/entries.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace {

QTemporaryDir *madeFolder = nullptr; // folder()'s, removed before a failed check stops the run

// Every failed check ends here: the check's name and what each side read, then a trap (the
// optimizer would merge bare traps, and an exception would be reported as a deadly signal).
[[noreturn]] void differs(const char *what, const std::string &detail = {}) {
    std::fprintf(stderr, "store_fuzz: %s\n%s%s", what, detail.c_str(),
                 detail.empty() || detail.back() == '\n' ? "" : "\n");
    if (madeFolder) {
        madeFolder->remove();
    }
    __builtin_trap();
}

void check(bool condition, const char *what, const std::string &detail = {}) {
    if (!condition) {
        differs(what, detail);
    }
}

// A text with its bytes visible: printable ASCII as it is, anything else as \xNN.
std::string shown(const std::string &text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x",
                          unsigned(static_cast<unsigned char>(c)));
            out += escape;
        }
    }
    return out + '"';
}

// The temporary XDG_CONFIG_HOME, removed when the run ends.
const QString &folder() {
    static QTemporaryDir made(QDir::tempPath() + "/store-fuzz-XXXXXX");
    static const QString path = [] {
        check(made.isValid(), "a temporary folder");
        madeFolder = &made;
        ::setenv("XDG_CONFIG_HOME", QFile::encodeName(made.path()).constData(), 1);
        return made.path();
    }();
    return path;
}

void put(const QString &path, const QByteArray &bytes) {
    QFile::remove(path);
    QFile file(path);
    check(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
          "writing the input to a file");
}

// A file of its own for each QSettings, since QSettings keeps the files it has read in memory.
QString freshPath() {
    static int count = 0;
    return folder() + "/judge-" + QString::number(++count) + ".ini";
}

using Texts = std::map<std::string, std::string>; // the seven entries, "?" where missing

// A value as the program's text, by the rule of the store where QSettings is the store
// (qsettingsstore_qsettings.cpp): a text, a list's items joined by ",", a byte array's bytes;
// any other kind of value is missing.
std::string textOf(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString().toStdString();
    case QMetaType::QStringList:
        return value.toStringList().join(',').toStdString();
    case QMetaType::QByteArray:
        return value.toByteArray().toStdString();
    default:
        return std::string(settings::defaultText);
    }
}

// A value as bytes that compare equal when the values do, for every kind QDataStream knows.
QByteArray comparable(const QVariant &value) {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value.metaType().id() << value;
    return bytes;
}

// What QSettings reads from the bytes, once with every section parsed (allKeys) and once the way
// a program asks for its entries (each key looked up in the group): QSettings' lookup parses only
// the section it takes to hold the key, so the two can differ.
struct Judgement {
    Texts whole;                          // the seven, every section parsed
    Texts lookedUp;                       // the seven, each looked up in the group "startup"
    std::map<QString, QByteArray> others; // every other entry, every section parsed
    bool formatError = false;
};

Judgement judge(const QByteArray &bytes) {
    Judgement judgement;
    const QString whole = freshPath();
    const QString lookedUp = freshPath();
    put(whole, bytes);
    put(lookedUp, bytes);
    {
        QSettings settings(whole, QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        const QString prefix = QString::fromUtf8(settings::section) + '/';
        for (const QString &key : keys) {
            // value() reads a name as its parts between slashes: "startup//blue" and
            // "startup/blue" are one entry to it.
            const QString name = key.split('/', Qt::SkipEmptyParts).join('/');
            if (!name.isEmpty()) {
                judgement.others[name] = comparable(settings.value(name));
            }
        }
        state::forEachStoredEntry([&](const auto &entry) {
            const QString key = prefix + QString::fromUtf8(entry.key.data(), entry.key.size());
            judgement.others.erase(key);
            judgement.whole[std::string(entry.key)] = textOf(settings.value(key));
        });
        judgement.formatError = settings.status() == QSettings::FormatError;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // The byte order mark is no line of its own (see deliberateDifference): in its place an
        // empty comment, which damages nothing and, unlike a file cut after the mark, leaves a
        // second mark where it was.
        const QString withoutMark = freshPath();
        put(withoutMark, ";\n" + bytes.sliced(3));
        {
            QSettings settings(withoutMark, QSettings::IniFormat);
            settings.allKeys(); // every section parsed, each of which can find damage
            judgement.formatError = settings.status() == QSettings::FormatError;
        }
        QFile::remove(withoutMark);
    }
    {
        QSettings settings(lookedUp, QSettings::IniFormat);
        settings.beginGroup(QString::fromUtf8(settings::section));
        state::forEachStoredEntry([&](const auto &entry) {
            const QString key = QString::fromUtf8(entry.key.data(), entry.key.size());
            judgement.lookedUp[std::string(entry.key)] = textOf(settings.value(key));
        });
    }
    QFile::remove(whole);
    QFile::remove(lookedUp);
    return judgement;
}

// The differences from QSettings' reading that the program makes on purpose, all of them here
// but one: a byte order mark at the start of the file is read past, as later versions of Qt
// read it. Qt 6.4 reads the lines before the first section again from the file's first byte,
// the mark included, and so calls a file damaged (FormatError) where the mark is followed by a
// blank, a comment or a section: the judge asks QSettings about the file with an empty comment in
// the mark's place, which reads the same entries.
// `read` is the program's text, `whole` and `lookedUp` QSettings' (see Judgement).
bool deliberateDifference(const QByteArray &input, const std::string &read,
                          const std::string &whole, const std::string &lookedUp) {
    // QSettings' two readings disagree and the program reads as the lookup does: an entry
    // "startup\red" or "startup/red" of [General] is found only once every section is parsed,
    // never by looking the key up, as the QSettings store (qsettingsstore_qsettings.cpp) does;
    // the program reads its own section only. (Where a lookup misses the section itself,
    // because another section's name sorts between it and the key, as "[startup\a]" does, the
    // program reads as the whole parse does: no difference.)
    if (whole != lookedUp && read == lookedUp) {
        return true;
    }
    // "@Variant(...)" and "@DateTime(...)" are never decoded (inifile.h): QSettings builds
    // whatever object the bytes describe, a text among them, where the program reads missing.
    // (The input holds them only spelled with escapes, as "\x40Variant(".)
    if (settings::isMissing(read) && (input.contains("Variant(") || input.contains("DateTime("))) {
        return true;
    }
    return false;
}

std::string sideBySide(const Texts &program, const Judgement &judgement) {
    std::string out;
    for (const auto &[key, text] : program) {
        out += key + ": program " + shown(text) + ", QSettings " + shown(judgement.whole.at(key)) +
               " (looked up: " + shown(judgement.lookedUp.at(key)) + ")\n";
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // QSettings builds an object out of "@Variant(...)" and "@DateTime(...)" as it parses a file,
    // which the program never does (deliberateDifference), and allocates whatever length the
    // bytes name, gigabytes included: so the input reaches both spelled "@Variant[" and
    // "@DateTime[", the same lines read as texts. Spelled with escapes, they still reach both.
    QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    input.replace("@Variant(", "@Variant[").replace("@DateTime(", "@DateTime[");
    const QString conf = folder() + "/Morvane RGB.conf";
    put(conf, input);

    state::StoredTexts read;
    bool damaged = false;
    {
        settings::QSettingsStore store;
        read = state::readStored(store);
        damaged = store.status() == QSettings::FormatError;
    }
    const Texts program(read.begin(), read.end());
    const Judgement before = judge(input);
    for (const auto &[key, text] : program) {
        const std::string &whole = before.whole.at(key);
        const bool same =
            text == whole || (settings::isMissing(text) && settings::isMissing(whole));
        check(same || deliberateDifference(input, text, whole, before.lookedUp.at(key)),
              "start-up reads an entry otherwise than QSettings", sideBySide(program, before));
    }
    check(damaged == before.formatError, "start-up and QSettings disagree on a damaged file",
          std::string("program: ") + (damaged ? "damaged" : "sound") +
              ", QSettings: " + (before.formatError ? "FormatError" : "NoError"));

    const std::string range(input.constData(),
                            std::min<std::size_t>(std::size_t(input.size()), 64));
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
        check(store.status() != QSettings::AccessError, "closing fails on a writable folder");
    }
    const Texts written{{"top", "-667.5"},
                        {"left", "1335"},
                        {"red", "12"},
                        {"green", "34"},
                        {"blue", "56"},
                        {"option", "2.5"},
                        {"range", settings::ini::readBackForm(range)}};
    QFile file(conf);
    check(file.open(QIODevice::ReadOnly), "reading the file closing wrote");
    const QByteArray bytes = file.readAll();
    state::StoredTexts again;
    {
        settings::QSettingsStore store;
        again = state::readStored(store);
    }
    check(Texts(again.begin(), again.end()) == written,
          "the next start-up does not read what closing wrote",
          sideBySide(Texts(again.begin(), again.end()), judge(bytes)) +
              "file: " + shown(bytes.toStdString()));
    const Judgement after = judge(bytes);
    // A lookup can miss the section (see deliberateDifference), never find another text.
    bool lookedUpAsWritten = true;
    for (const auto &[key, text] : written) {
        const std::string &found = after.lookedUp.at(key);
        lookedUpAsWritten &= found == text || settings::isMissing(found);
    }
    check(after.whole == written && lookedUpAsWritten,
          "QSettings does not read back the seven texts closing wrote",
          sideBySide(written, after) + "file: " + shown(bytes.toStdString()));
    for (const auto &[key, value] : before.others) {
        const auto kept = after.others.find(key);
        check(kept != after.others.end() && kept->second == value,
              "closing loses or changes an entry of the user's",
              key.toStdString() + " in " + shown(bytes.toStdString()));
    }
    return 0;
}
