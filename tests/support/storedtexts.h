#pragma once
// The entries' texts and the window's state in Qt Test tables, shown item by item when QCOMPARE
// fails.

#include "state/entries.h"

#include <QByteArray>
#include <QMetaType>
#include <QtTest/qtestcase.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

Q_DECLARE_METATYPE(state::StoredTexts)
Q_DECLARE_METATYPE(state::FormState)

namespace state {

inline char *toString(const StoredTexts &texts) {
    QByteArray shown;
    forEachStoredEntry([&](const auto &entry) {
        const auto found = texts.find(entry.key);
        shown += (shown.isEmpty() ? "" : ", ") + QByteArray::fromStdString(std::string(entry.key)) +
                 " \"" +
                 (found == texts.end() ? QByteArray("(none)")
                                       : QByteArray::fromStdString(found->second)) +
                 '"';
    });
    return qstrdup(shown);
}

inline char *toString(const FormState &s) {
    auto edge = [](const std::optional<double> &n) {
        return n ? QByteArray::number(*n, 'g', 17) : QByteArray("-");
    };
    return qstrdup("top " + edge(s.top) + ", left " + edge(s.left) + ", red " +
                   QByteArray::number(s.red) + ", green " + QByteArray::number(s.green) +
                   ", blue " + QByteArray::number(s.blue) + ", option " +
                   QByteArray::number(s.channelChoice, 'g', 17) + ", range \"" +
                   QByteArray::fromStdString(s.stepBox.text) + "\" step " +
                   QByteArray::number(s.stepBox.chartStep));
}

} // namespace state

namespace testsupport {

// The given entries stored, the others missing.
inline state::StoredTexts
stored(std::initializer_list<std::pair<std::string, std::string>> entries) {
    state::StoredTexts texts = state::nothingStored();
    for (const auto &[key, text] : entries) {
        texts.at(key) = text;
    }
    return texts;
}

} // namespace testsupport
