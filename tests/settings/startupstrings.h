#pragma once
// Start-up's texts and values in Qt Test tables, and shown item by item when QCOMPARE fails.

#include "settings/startup.h"

#include <QByteArray>
#include <QMetaType>
#include <QtTest/qtestcase.h>

#include <optional>

Q_DECLARE_METATYPE(settings::StartupTexts)
Q_DECLARE_METATYPE(settings::StartupValues)

namespace settings {

inline char *toString(const StartupTexts &t) {
    QByteArray shown;
    for (const StartupEntry &entry : startupEntries) {
        shown += (shown.isEmpty() ? "\"" : ", \"") + QByteArray::fromStdString(t.*entry.text) + '"';
    }
    return qstrdup(shown);
}

inline char *toString(const StartupValues &v) {
    auto number = [](const std::optional<double> &n) {
        return n ? QByteArray::number(*n, 'g', 17) : QByteArray("-");
    };
    auto integer = [](const auto &n) { return n ? QByteArray::number(*n) : QByteArray("-"); };
    const QByteArray range =
        v.rangeText ? '"' + QByteArray::fromStdString(*v.rangeText) + '"' : QByteArray("-");
    return qstrdup("top " + number(v.top) + ", left " + number(v.left) + ", red " + integer(v.red) +
                   ", green " + integer(v.green) + ", blue " + integer(v.blue) + ", option " +
                   number(v.option) + ", range " + range + ", step " + integer(v.step));
}

inline StartupTexts nothingStored() {
    return {"?", "?", "?", "?", "?", "?", "?"};
}

} // namespace settings
