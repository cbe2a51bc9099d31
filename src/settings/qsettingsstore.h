#pragma once
// The program's own settings store, in QSettings' native place and format for the user's scope
// under the application name "Morvane RGB", section "startup". On Linux that is the file
// $XDG_CONFIG_HOME/Morvane RGB.conf (~/.config by default), an INI file that the program reads
// and writes itself (inifile.h); on Windows the registry key
// HKEY_CURRENT_USER\Software\Morvane RGB\startup, on macOS a property list, through QSettings.

#include "settings/store.h"

#include <QSettings>

#include <memory>

namespace settings {

// The store takes in the file when it is made; sync() reads the file again, under the lock,
// before it writes. The main window keeps one from start-up to closing. Reading never creates or
// changes anything.
class QSettingsStore final : public Store {
public:
    QSettingsStore();
    ~QSettingsStore() override;
    QSettingsStore(const QSettingsStore &) = delete;
    QSettingsStore &operator=(const QSettingsStore &) = delete;

    // Only texts are read: a hand-edited value with an unquoted comma, which QSettings reads
    // as a list, gives its items joined by ","; a byte array gives its bytes; a value QSettings
    // would decode into another kind ("@Variant(...)", "@Rect(...)") reads as missing
    // (defaultText). A store path that is not a regular file (a FIFO, a device, a socket, a
    // folder, a link to one) is not opened: every entry reads as missing.
    std::string read(std::string_view key, std::string_view defaultText) override;

    // Gathers the text in memory; sync() or the store's end puts everything gathered into the
    // store at once. Bytes that are not UTF-8 are stored as U+FFFD.
    void write(std::string_view key, std::string_view text) override;

    // Puts what write() gathered into the store in one piece and says on stderr, in one line,
    // when it could not. The file is replaced whole (a new file written beside it, then renamed
    // over it), never rewritten in place, so a program killed while writing, or a full disk,
    // leaves the old file byte for byte or the new one. Nothing is written where the file is
    // read-only, its folder cannot take a new file, the path is not a regular file, or there is
    // no home folder to keep settings in. Other sections and the lines before them stay as they
    // were. Copies closing together take turns on a lock that the system drops when its holder
    // dies, waiting for it at most about a second before writing without it. The first write
    // creates the folder.
    void sync() override;

    // The first error met since the store was made, so a FormatError from reading a damaged
    // file hides a later AccessError. NoError; AccessError (the file cannot be read, or cannot
    // be replaced); FormatError (a damaged file: what could be parsed still reads, and a write
    // still replaces the file).
    QSettings::Status status() const;

    class Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace settings
