#pragma once
// The program's own settings store: QSettings in the native format and the user's scope under
// the application name "Morvane RGB", section "startup". On Linux that is the file
// $XDG_CONFIG_HOME/Morvane RGB.conf (~/.config by default), on Windows the registry key
// HKEY_CURRENT_USER\Software\Morvane RGB\startup, on macOS a property list.

#include "settings/store.h"

#include <QSettings>

namespace settings {

class QSettingsStore final : public Store {
public:
    QSettingsStore();

    // A value that is not a text reads as follows: a hand-edited value with an unquoted comma,
    // which QSettings gives back as a list, as its items joined by ","; a byte array as its
    // bytes; any other kind as its text if it has one, else as missing (defaultText).
    std::string read(std::string_view key, std::string_view defaultText) override;

    // Gathers the text in memory; sync() or the store's end puts everything gathered into the
    // store at once.
    void write(std::string_view key, std::string_view text) override;

    // Puts what write() gathered into the store in one piece: the file is replaced whole (a new
    // file renamed over the old one, under a lock file), never rewritten in place, so a program
    // killed while writing leaves the old file or the new one. Nothing is written when it cannot
    // be done that way (a read-only folder, the path being a folder): the old file stays and
    // status() reports QSettings::AccessError. Returns whether the store now holds the writes.
    bool sync();

    // QSettings' own status after the last read of the store or sync(): NoError, AccessError
    // (cannot be read or written) or FormatError (damaged file; what could be parsed still reads).
    QSettings::Status status() const;

private:
    QSettings m_settings;
};

} // namespace settings
