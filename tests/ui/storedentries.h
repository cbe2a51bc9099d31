#pragma once
// The main window's store as the settings tests see it: the user's settings file of the tests'
// config folder, written and read with QSettings, independently of the program's own store.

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
    QFile::remove(settingsFile());
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Morvane RGB");
    settings.beginGroup("startup");
    for (const auto &[key, text] : entries) {
        settings.setValue(key, text);
    }
    settings.sync();
}

inline QMap<QString, QString> storedEntries() {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Morvane RGB");
    settings.beginGroup("startup");
    QMap<QString, QString> entries;
    for (const QString &key : settings.childKeys()) {
        entries[key] = settings.value(key).toString();
    }
    return entries;
}

} // namespace testsupport
