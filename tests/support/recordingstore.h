#pragma once
// A settings store in memory that keeps the order of what was asked of it.

#include "settings/store.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace testsupport {

class RecordingStore : public settings::Store {
public:
    std::map<std::string, std::string, std::less<>> entries;
    QStringList reads;  // "key, default text"
    QStringList writes; // "key=text"
    int syncs = 0;

    std::string read(std::string_view key, std::string_view defaultText) override {
        reads << QString::fromUtf8(key.data(), qsizetype(key.size())) + ", " +
                     QString::fromUtf8(defaultText.data(), qsizetype(defaultText.size()));
        const auto found = entries.find(key);
        return found == entries.end() ? std::string(defaultText) : found->second;
    }
    void write(std::string_view key, std::string_view text) override {
        writes << QString::fromUtf8(key.data(), qsizetype(key.size())) + "=" +
                      QString::fromUtf8(text.data(), qsizetype(text.size()));
        entries.insert_or_assign(std::string(key), std::string(text));
    }
    void sync() override { ++syncs; }
};

} // namespace testsupport
