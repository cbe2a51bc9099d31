#pragma once
// The settings file's own section, read and written by the program itself in the INI dialect
// that QSettings writes on Linux, so that files of earlier versions read the same and files
// written now read the same in them. Only texts are read: QSettings' markup for other kinds of
// value ("@Variant(...)", "@Rect(...)" and the like) is never decoded, so a hand-made entry
// cannot make start-up build pictures or other objects out of it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace settings::ini {

using Entries = std::map<std::string, std::string, std::less<>>;

struct SectionRead {
    // Each key of the section whose value is a text, as that text (UTF-8). A key stored twice
    // (in one section or in two of that name) gives its last value. A value QSettings reads as
    // a list of texts gives its items joined by ","; a byte array gives its bytes; a text that
    // contains NULs ("@String(...)") gives that text. Anything else is left out, as missing.
    // Names are read as QSettings reads them ("[%73tartup]" is the section, "re%64" is red);
    // only the section's own lines count, not an entry "startup\red" of [General], which
    // QSettings finds only once it has parsed every section.
    Entries texts;
    // Lines that are neither a section, an entry nor a comment: QSettings calls the file damaged
    // (FormatError) and still reads what it can, as here.
    bool damaged = false;
};

SectionRead readSection(std::string_view file, std::string_view section);

// A value's text as QSettings writes a text value: quoted, escaped, "@" doubled, and a text
// with NULs wrapped in "@String(...)". Bytes that are not UTF-8 become U+FFFD; a byte order mark
// is written as an escape, which QSettings reads back as the mark.
std::string writtenValue(std::string_view text);

// The text that reads back after writtenValue(text): bytes that are not UTF-8 become U+FFFD.
std::string readBackForm(std::string_view text);

// The file with its section holding the written entries in place of the old values: other
// sections and whatever comes before the first one stay byte for byte; entries of the section
// that were not written keep their old lines; the entries are in key order, as QSettings puts
// them. The section takes the place of the first one of its name, or goes at the end. A line
// that would run on into what follows it (a quote left open to the end of the file, a lone
// backslash at its end, an old entry ending in a backslash and a return) is ended first,
// reading as it did: the quote closed, the escape given its line feed.
std::string withSection(std::string_view file, std::string_view section, const Entries &written);

} // namespace settings::ini
