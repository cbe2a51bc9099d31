#pragma once
// The program's own settings store: QSettings in the native format and the user's scope under
// the application name "Morvane RGB", section "startup". On Linux that is the file
// $XDG_CONFIG_HOME/Morvane RGB.conf (~/.config by default), on Windows the registry key
// HKEY_CURRENT_USER\Software\Morvane RGB\startup, on macOS a property list.

#include "settings/store.h"

#include <QSettings>

namespace settings {

// Make one for start-up's reading and one for closing's writing: QSettings takes in the file when
// the store is made. Reading never creates the folder, the file or a lock file.
class QSettingsStore final : public Store {
public:
    QSettingsStore();

    // A value that is not a text reads as follows: a hand-edited value with an unquoted comma,
    // which QSettings gives back as a list, as its items joined by ","; a byte array as its
    // bytes; any other kind as its text if it has one, else as missing (defaultText).
    std::string read(std::string_view key, std::string_view defaultText) override;

    // Gathers the text in memory; sync() or the store's end puts everything gathered into the
    // store at once. Bytes that are not UTF-8 are stored as U+FFFD.
    void write(std::string_view key, std::string_view text) override;

    // Puts what write() gathered into the store in one piece: the file is replaced whole (a new
    // file renamed over the old one, under a lock file), never rewritten in place, so a program
    // killed while writing leaves the old file or the new one. Where that cannot be done (a
    // read-only folder or file, a folder in the file's place) nothing is written, the old file
    // stays as it was and status() reports AccessError. The first write creates the folder.
    // A program killed just as it made the lock file can leave an empty one, which QLockFile
    // takes for stale only after 30 seconds: the next closing waits that long, then writes.
    void sync();

    // QSettings' status: the first error it met since the store was made, so a FormatError from
    // reading a damaged file hides a later AccessError. NoError; AccessError (the file cannot be
    // read, or cannot be replaced); FormatError (a damaged file: what could be parsed still
    // reads, and a write still replaces the file).
    QSettings::Status status() const;

private:
    QSettings m_settings;
};

} // namespace settings
