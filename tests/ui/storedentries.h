#pragma once
// The main window's store as the settings tests see it: the program's place for its settings
// (the tests' settings file, or on Windows the program's registry key), written and read with
// QSettings, independently of the program's own store.

#include "support/form1fixture.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSettings>
#include <QString>

namespace testsupport {

using Stored = QList<QPair<QString, QString>>;

// A new store holding exactly `entries` in the section "startup".
inline void store(const Stored &entries) {
    clearStoredSettings();
    auto settings = programSettings();
    settings->beginGroup("startup");
    for (const auto &[key, text] : entries) {
        settings->setValue(key, text);
    }
    settings->sync();
}

inline QMap<QString, QString> storedEntries() {
    auto settings = programSettings();
    settings->beginGroup("startup");
    QMap<QString, QString> entries;
    for (const QString &key : settings->childKeys()) {
        entries[key] = settings->value(key).toString();
    }
    return entries;
}

// All that the store holds, to tell whether anything changed it: the settings file's bytes
// where there is one, and the entries as QSettings reads them.
inline QByteArray storeSnapshot() {
    QFile file(settingsFile());
    QByteArray snapshot = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    snapshot += "\n--\n";
    const QMap<QString, QString> entries = storedEntries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        snapshot += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
    }
    return snapshot;
}

} // namespace testsupport
