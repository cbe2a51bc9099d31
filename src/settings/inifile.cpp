#include "settings/inifile.h"

#include "colour/chars.h"

#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cstring>
#include <utility>
#include <vector>

namespace settings::ini {

namespace {

using colour::hexDigitValue;
using colour::isBlank;
using colour::trimmed;

bool isSpecial(char c) {
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

// Guards against a form feed or vertical tab before `[startup]` taken for the section, where
// QSettings reads a damaged line and no section; a line after blanks or a line break not read
// (test: tst_inifile readsAsQSettingsReads("a form feed before a section, after a comment, makes it
// a damaged line"), closingPutsTheSectionInPlace("after a form feed that makes no section");
// tst_qsettingsstore startupReadingLeavesTheStoreAlone("Windows line endings and a byte order
// mark"); store_corpus form-feed-before-a-section).
// The blanks QSettings skips before a line: not a vertical tab or a form feed, which start a
// line of their own (and so make "\f[startup]" no section).
bool isLineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One logical line of the file as QSettings splits it: leading blanks skipped, comment lines
// (";" first) skipped, a quoted part or a backslash carrying the line past a line break, and an
// unquoted ";" ending it. `equals` is the first unquoted "=", if any.
struct Line {
    std::size_t start = 0, length = 0;
    static constexpr std::size_t none = std::string_view::npos;
    std::size_t equals = none;
    // Guards against a line left open (a quote to the end of the file, a lone backslash at its end,
    // a backslash and a return at a line's end) running on into the new section or the entries
    // after it, or the user's other sections lost with it (test: tst_inifile
    // closingPutsTheSectionInPlace("after a file that ends inside a quote"), ("after a file that
    // ends inside a quote with a lone backslash"), ("an old entry that ends the file inside a
    // quote"), ("an old entry that ends the file with a lone backslash"), ("an old entry that ends
    // with an escaped return"); store_corpus unclosed-quote-in-kept-entry,
    // escaped-return-ending-an-old-entry).
    // What the line needs so that it reads the same, and ends, with a line feed after it: the
    // closing quote of a quote left open to the end of the data, and a line feed after an escape
    // that a line feed would join or take (a lone backslash at the end of the data, a backslash
    // and a return at the end of the line), which would carry the line on into the next one. A
    // backslash before a line break stands for nothing, so the value stays. Empty for most lines.
    std::string_view closing;
    std::size_t end() const { return start + length; }
};

bool nextLine(std::string_view data, std::size_t &pos, Line &line) {
    bool inQuotes = false;
    std::size_t openEscapeEnd = Line::none;
    line.equals = Line::none;
    line.start = pos;
    while (line.start < data.size() && isLineBlank(data[line.start])) {
        ++line.start;
    }
    std::size_t i = line.start;
    while (i < data.size()) {
        const char ch = data[i];
        ++i;
        if (!isSpecial(ch)) {
            continue;
        }
        // Guards against `red=1=2` read as another key; a quoted `=` taken for the key's end (test:
        // tst_inifile readsAsQSettingsReads("a value holding ="), closingPutsTheSectionInPlace("a
        // line that is no entry goes with the old section")).
        if (ch == '=') {
            if (!inQuotes && line.equals == Line::none) {
                line.equals = i - 1;
            }
        } else if (ch == '\n' || ch == '\r') {
            // Guards against a quote left open on one line not carried on, as QSettings carries it
            // (test: store_corpus unclosed-quote, unclosed-quote-in-old-entry-at-the-end).
            if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            // Guards against an escaped quote or line break splitting a line; a value continued
            // before CR LF cut (test: tst_inifile readsAsQSettingsReads("a line continued by a
            // backslash before a Windows line break"); store_corpus markup).
            if (i == data.size()) {
                openEscapeEnd = i;
            } else {
                const char escaped = data[i++];
                if (i < data.size() && ((escaped == '\n' && data[i] == '\r') ||
                                        (escaped == '\r' && data[i] == '\n'))) {
                    ++i;
                } else if (escaped == '\r') {
                    openEscapeEnd = i;
                }
            }
        } else if (ch == '"') {
            // Guards against `;` and `=` in a written value taken as a comment or a key (test:
            // tst_qsettingsstore rangeTextComesBackAsWritten("semicolon")).
            inQuotes = !inQuotes;
        } else { // ';'
            // Guards against a comment read as an entry; an indented line after a comment not read
            // (test: tst_qsettingsstore startupReadingLeavesTheStoreAlone("hand-edited values");
            // tst_inifile readsAsQSettingsReads("a comment line, then an indented entry")).
            if (i == line.start + 1) {
                while (i < data.size() && data[i] != '\n' && data[i] != '\r') {
                    ++i;
                }
                while (i < data.size() && isLineBlank(data[i])) {
                    ++i;
                }
                line.start = i;
            } else if (!inQuotes) {
                // Guards against `option=2.5 ; fraction` read with its comment (test:
                // tst_qsettingsstore startupReadingLeavesTheStoreAlone("hand-edited values")).
                --i;
                break;
            }
        }
    }
    pos = i;
    line.length = i - line.start;
    const bool openEscape = openEscapeEnd == i;
    line.closing = inQuotes ? (openEscape ? "\n\"" : "\"") : (openEscape ? "\n" : "");
    return line.length > 0;
}

// Guards against `[ startup ]` not found; a name without `]` read otherwise than QSettings reads it
// (test: tst_inifile readsAsQSettingsReads("blanks around the section name"); store_corpus
// unclosed-quote-in-old-entry-at-the-end): trimmed() (colour/chars.h) and sectionName.
// The name in a "[name]" line; `closed` tells whether the line has its "]".
std::string_view sectionName(std::string_view data, const Line &line, bool &closed) {
    const std::string_view text = data.substr(line.start, line.length);
    const std::size_t close = text.find(']');
    closed = close != std::string_view::npos;
    return trimmed(closed ? text.substr(1, close - 1) : text.substr(1));
}

// A section's or entry's name as QSettings reads it: decoded from UTF-8, which drops a byte
// order mark at its start and makes each byte that is not UTF-8 a U+FFFD, then a backslash read
// as "/" and "%XX" or "%UXXXX" as the character of that hex code ("re%64" is "red").
std::string unescapedName(std::string_view stored) {
    // Guards against a byte order mark or a byte that is not UTF-8 in a name read otherwise than
    // QSettings (test: store_corpus byte-order-mark-in-an-entry-name,
    // byte-order-mark-in-section-name).
    const QString decoded = QString::fromUtf8(stored.data(), qsizetype(stored.size()));
    // Guards against `[%U0073tartup]` or `re%64` not read as the section or the entry, an escaped
    // section not put in place (test: tst_inifile readsAsQSettingsReads("escaped names"),
    // closingPutsTheSectionInPlace("in place of a section with an escaped name"); store_corpus
    // escaped-names).
    QString name;
    qsizetype i = 0;
    while (i < decoded.size()) {
        const QChar ch = decoded.at(i);
        if (ch == u'\\') {
            name += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == decoded.size() - 1) {
            name += ch;
            ++i;
            continue;
        }
        const bool wide = decoded.at(i + 1) == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        // QString's own number reading, as QSettings', with whatever it takes besides digits.
        const ushort code = first + digits <= decoded.size()
                                ? QStringView(decoded).sliced(first, digits).toUShort(&ok, 16)
                                : 0;
        if (!ok) {
            name += u'%';
            ++i;
            continue;
        }
        name += QChar(code);
        i = first + digits;
    }
    return name.toStdString();
}

// The entry's name before its "=", blanks of every kind trimmed (so "green\v=134" is green).
// Guards against `top =  1335`, `red<tab>=5` and `green<vertical tab>=134` not read as their keys
// (test: tst_qsettingsstore startupReadingLeavesTheStoreAlone("hand-edited values"); tst_inifile
// readsAsQSettingsReads("a tab before ="), ("a vertical tab before ="), ("a vertical tab before a
// section's entry"); store_corpus vertical-tab-before-equals).
std::string_view entryKey(std::string_view data, const Line &line) {
    return trimmed(data.substr(line.start, line.equals - line.start));
}

// Guards against blanks after a value kept; an escaped blank or tab at the end chopped (test:
// tst_qsettingsstore startupReadingLeavesTheStoreAlone("hand-edited values"); tst_inifile
// readsAsQSettingsReads("an escaped tab at the end stays, a written one does not"), ("a blank
// written as a number at the end stays"), ("blanks before an unknown escape stay")).
void chopTrailingBlanks(QString &text, qsizetype limit) {
    qsizetype n = text.size();
    while (n > limit && (text.at(n - 1) == u' ' || text.at(n - 1) == u'\t')) {
        --n;
    }
    text.truncate(n);
}

// A value as QSettings unescapes it: quotes, backslash escapes, and unquoted commas making a
// list of items with the blanks around each one trimmed. Returns whether it is a list.
bool unescapedValue(std::string_view str, QString &text, QStringList &list) {
    // Guards against a written tab, line break, quote, backslash or control character read back
    // otherwise (test: tst_qsettingsstore rangeTextComesBackAsWritten("tab"), ("line breaks"),
    // ("double quotes"), ("backslashes"), ("control characters"); tst_inifile
    // readsAsQSettingsReads("the C escapes")).
    static constexpr char escapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                          {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                          {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    // Guards against a character cut by quotes read as two U+FFFD (test: tst_inifile
    // readsAsQSettingsReads("a character cut by quotes")).
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool isList = false;
    bool inQuotes = false;
    bool valueIsQuoted = false;
    std::size_t i = 0;
    // Guards against `top =  1335` read with its blanks (test: tst_qsettingsstore
    // startupReadingLeavesTheStoreAlone("hand-edited values")).
    auto skipBlanks = [&] {
        while (i < str.size() && (str[i] == ' ' || str[i] == '\t')) {
            ++i;
        }
    };
    skipBlanks();
    qsizetype chopLimit = text.size();
    while (i < str.size()) {
        const char ch = str[i];
        if (ch == '\\') {
            ++i;
            // Guards against a lone backslash kept; the blanks before it chopped (test: tst_inifile
            // readsAsQSettingsReads("a backslash at the end of the file"), ("blanks before a lone
            // backslash at the end stay")).
            if (i >= str.size()) {
                chopLimit = text.size(); // a lone backslash at the end keeps the blanks before it
                break;
            }
            const char code = str[i++];
            bool known = false;
            for (const auto &escape : escapes) {
                if (code == escape[0]) {
                    text += QLatin1Char(escape[1]);
                    known = true;
                    break;
                }
            }
            if (known) {
                chopLimit = text.size();
                continue;
            }
            // Guards against nULs, control characters and characters past a byte read back
            // otherwise; `\x` with no digit, octal past 7 (test: tst_qsettingsstore
            // rangeTextComesBackAsWritten("NUL inside"), startupReadingLeavesTheStoreAlone("values
            // of other kinds"); tst_inifile readsAsQSettingsReads("octal escapes, to the first
            // digit that is not octal"), ("blanks before a \x with no digit stay"); store_corpus
            // bom-crlf).
            if (code == 'x' || (code >= '0' && code <= '7')) {
                const bool hex = code == 'x';
                char16_t value = hex ? 0 : char16_t(code - '0');
                if (hex && (i >= str.size() || hexDigitValue(str[i]) < 0)) {
                    // "\x" with no digit stands for nothing.
                    chopLimit = text.size();
                    continue;
                }
                while (i < str.size()) {
                    const char digit = str[i];
                    if (const int v = hexDigitValue(digit); hex && v >= 0) {
                        value = char16_t((value << 4) + v);
                    } else if (!hex && digit >= '0' && digit <= '7') {
                        value = char16_t((value << 3) + (digit - '0'));
                    } else {
                        break;
                    }
                    ++i;
                }
                text += QChar(value);
                chopLimit = text.size();
                continue;
            }
            // Guards against a continued line read with its line break (test: tst_inifile
            // readsAsQSettingsReads("a line continued by a backslash before a Windows line
            // break")).
            if ((code == '\n' || code == '\r') && i < str.size()) {
                const char next = str[i];
                if ((next == '\n' || next == '\r') && next != code) {
                    ++i;
                }
            }
            chopLimit = text.size();
            continue;
        }
        // Guards against blanks after a closing quote kept; blanks inside an open quote chopped
        // (test: tst_inifile readsAsQSettingsReads("blanks after a closing quote"), ("an unclosed
        // quote at the end of the file keeps its blanks"); tst_qsettingsstore
        // rangeTextComesBackAsWritten("blanks around")).
        if (ch == '"') {
            ++i;
            valueIsQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
            }
            continue;
        }
        // Guards against `green=2, 5` not read as `2,5`; a written comma read as a list (test:
        // tst_qsettingsstore startupReadingLeavesTheStoreAlone("hand-edited values"),
        // rangeTextComesBackAsWritten("comma and blank"); tst_inifile readsAsQSettingsReads("blanks
        // before a comma"), ("a quoted item, then one with blanks after it")).
        if (ch == ',' && !inQuotes) {
            if (!valueIsQuoted) {
                chopTrailingBlanks(text, chopLimit);
            }
            isList = true;
            list.append(text);
            text.clear();
            valueIsQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
            continue;
        }
        std::size_t j = i + 1;
        while (j < str.size() && str[j] != '\\' && str[j] != '"' && str[j] != ',') {
            ++j;
        }
        text += fromUtf8(QByteArrayView(str.data() + i, qsizetype(j - i)));
        i = j;
    }
    if (!valueIsQuoted) {
        chopTrailingBlanks(text, chopLimit);
    }
    if (isList) {
        list.append(text);
    }
    return isList;
}

// The value's text, or nothing where QSettings would read another kind of value.
std::optional<std::string> plainText(std::string_view raw) {
    QString text;
    QStringList list;
    // Guards against a list holding another kind read as a text; `@@` in a list kept (test:
    // tst_qsettingsstore startupReadingLeavesTheStoreAlone("values of other kinds"); tst_inifile
    // readsAsQSettingsReads("a doubled @ in a list")).
    if (unescapedValue(raw, text, list)) {
        for (QString &item : list) {
            if (item.startsWith(u'@')) {
                if (item.size() < 2 || item.at(1) != u'@') {
                    return std::nullopt; // QSettings makes a list of other kinds of value
                }
                item.remove(0, 1);
            }
        }
        return list.join(u',').toStdString();
    }
    // Guards against a variant or date made a text; a byte array or `@String` not read; `@@` kept;
    // markup without `)` cut (test: tst_qsettingsstore startupReadingLeavesTheStoreAlone("QSettings
    // markup"), ("values of other kinds"), rangeTextComesBackAsWritten("at sign"); tst_inifile
    // readsAsQSettingsReads("markup without its bracket"), ("a byte array's characters as bytes")).
    if (text.startsWith(u'@')) {
        if (text.endsWith(u')')) {
            if (text.startsWith(QLatin1String("@ByteArray("))) {
                return QStringView(text).sliced(11).chopped(1).toLatin1().toStdString();
            }
            if (text.startsWith(QLatin1String("@String("))) {
                return QStringView(text).sliced(8).chopped(1).toString().toStdString();
            }
            if (text.startsWith(QLatin1String("@Variant(")) ||
                text.startsWith(QLatin1String("@DateTime("))) {
                return std::nullopt;
            }
            // Guards against a rectangle, size or point made a text; `@Rect(1 2 3)`, which
            // QSettings reads as a text, read as missing (test: tst_inifile
            // readsAsQSettingsReads("a later value of another kind hides an earlier text"),
            // ("markup with a count of numbers unlike its kind's is a text"); tst_qsettingsstore
            // startupReadingLeavesTheStoreAlone("QSettings markup")).
            // A rectangle, size or point only with its count of numbers, which QSettings counts
            // by the blanks and brackets after the opening one; otherwise the markup is a text.
            for (const auto &[kind, count] :
                 {std::pair{"@Rect(", 4}, {"@Size(", 2}, {"@Point(", 2}}) {
                if (text.startsWith(QLatin1String(kind))) {
                    const QStringView args = QStringView(text).sliced(qsizetype(std::strlen(kind)));
                    if (args.count(u' ') + args.count(u')') == count) {
                        return std::nullopt;
                    }
                }
            }
            if (text == QLatin1String("@Invalid()")) {
                return std::nullopt;
            }
        }
        if (text.startsWith(QLatin1String("@@"))) {
            return text.sliced(1).toStdString();
        }
    }
    return text.toStdString();
}

// Where each section of the given name lies, and its entries' lines.
struct Region {
    std::size_t start = 0, end = 0; // the header up to the line break after its last entry
};
struct Layout {
    std::vector<Region> regions;
    struct Entry {
        std::string key;
        std::string_view line;    // the whole line
        std::size_t equals = 0;   // where its "=" is in it
        std::string_view closing; // what it needs to end (Line::closing)
    };
    std::vector<Entry> entries;
    std::string_view closing; // what the file's last line needs to end (Line::closing)
    bool damaged = false;
};

// Guards against a blank line added before the next section at every closing (LF and CR LF) (test:
// tst_inifile closingPutsTheSectionInPlace("before another section"), ("with Windows line
// breaks")).
std::size_t afterLineBreak(std::string_view data, std::size_t pos) {
    if (pos < data.size() && data[pos] == '\r') {
        ++pos;
    }
    if (pos < data.size() && data[pos] == '\n') {
        ++pos;
    }
    return pos;
}

Layout layoutOf(std::string_view file, std::string_view section) {
    Layout layout;
    // Guards against the first section of a file with a mark not found (test: tst_qsettingsstore
    // startupReadingLeavesTheStoreAlone("Windows line endings and a byte order mark")).
    std::size_t pos = file.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    bool inSection = false;
    Line line;
    // Guards against a section stored twice left twice; a line without `=` taken for an entry
    // (test: tst_inifile closingPutsTheSectionInPlace("a section stored twice: once, where the
    // first was"); store_corpus byte-order-mark-in-a-text-with-nuls).
    while (nextLine(file, pos, line)) {
        layout.closing = line.closing;
        if (file[line.start] == '[') {
            bool closed = false;
            inSection = unescapedName(sectionName(file, line, closed)) == section;
            layout.damaged |= !closed;
            if (inSection) {
                layout.regions.push_back({line.start, afterLineBreak(file, line.end())});
            }
            continue;
        }
        if (line.equals == Line::none) {
            layout.damaged |= file[line.start] != ';';
            continue;
        }
        if (inSection) {
            layout.entries.push_back({unescapedName(entryKey(file, line)),
                                      file.substr(line.start, line.length),
                                      line.equals - line.start, line.closing});
            layout.regions.back().end = afterLineBreak(file, line.end());
        }
    }
    return layout;
}

// Guards against a newer version's entry lost; the bytes unlike QSettings' (test: tst_inifile
// closingPutsTheSectionInPlace("entries the program does not write are kept, in key order");
// tst_qsettingsstore closingKeepsWhatAnotherCopyWroteWhileItWaited, rangeTextComesBackAsWritten
// (every row)).
std::string sectionText(std::string_view section, const Entries &written,
                        const std::vector<Layout::Entry> &kept) {
    std::map<std::string, std::string, std::less<>> lines;
    // An old entry's line gets what it needs to end, so that it neither runs on into the entries
    // after it nor is lost.
    for (const auto &entry : kept) {
        lines.insert_or_assign(entry.key, std::string(entry.line) + std::string(entry.closing));
    }
    for (const auto &[key, text] : written) {
        lines.insert_or_assign(key, key + '=' + writtenValue(text));
    }
    std::string out = '[' + std::string(section) + "]\n";
    for (const auto &entry : lines) {
        out += entry.second + '\n';
    }
    return out;
}

} // namespace

// Guards against the first of two values read; a text read where QSettings reads a rectangle (test:
// store_corpus section-twice; tst_inifile readsAsQSettingsReads("a later value of another kind
// hides an earlier text")).
SectionRead readSection(std::string_view file, std::string_view section) {
    const Layout layout = layoutOf(file, section);
    SectionRead read;
    read.damaged = layout.damaged;
    for (const auto &[key, line, equals, closing] : layout.entries) {
        std::optional<std::string> text = plainText(line.substr(equals + 1));
        if (text) {
            read.texts.insert_or_assign(std::string(key), std::move(*text));
        } else {
            read.texts.erase(std::string(key));
        }
    }
    return read;
}

namespace {

// The text as UTF-8 decodes it, each byte that is not UTF-8 (a cut character at the end
// included) as U+FFFD, and a byte order mark at its start kept as a character.
// Guards against a byte order mark or a cut character read back otherwise than written (test:
// store_corpus byte-order-mark-in-a-text-with-nuls, byte-order-marks-in-the-range).
QString decodedText(std::string_view text) {
    QStringDecoder fromUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                      QStringDecoder::Flag::Stateless);
    return fromUtf8(QByteArrayView(text.data(), qsizetype(text.size())));
}

} // namespace

std::string readBackForm(std::string_view text) {
    return decodedText(text).toStdString();
}

std::string writtenValue(std::string_view utf8) {
    // Guards against a text with NULs or one starting with `@` read back as markup (test:
    // tst_qsettingsstore rangeTextComesBackAsWritten("NUL inside"), ("at sign")).
    QString text = decodedText(utf8);
    if (text.contains(QChar(0))) {
        text = QLatin1String("@String(") + text + u')';
    } else if (text.startsWith(u'@')) {
        text.prepend(u'@');
    }
    std::string out;
    QString plain; // a run of characters written as they are, in UTF-8
    auto flush = [&] {
        out += plain.toStdString();
        plain.clear();
    };
    // Guards against bytes unlike QSettings'; a digit after `\0` or `\x..` read into the escape; a
    // byte order mark dropped (test: tst_qsettingsstore rangeTextComesBackAsWritten("control
    // characters"), ("NUL inside"), ("line breaks"); store_corpus raw-bytes, bom-crlf).
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    auto hex = [](char16_t c) { return "\\x" + QByteArray::number(c, 16).toStdString(); };
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        // Guards against `;` `,` `=` or an outer blank read back otherwise (test:
        // tst_qsettingsstore rangeTextComesBackAsWritten("semicolon"), ("comma"), ("equals"),
        // ("blanks around"), ("a blank after")).
        needsQuotes |= c == ';' || c == ',' || c == '=';
        if (escapeNextIfHexDigit && hexDigitValue(c) >= 0) {
            flush();
            out += hex(c);
            continue;
        }
        escapeNextIfHexDigit = false;
        const char *escape = nullptr;
        switch (c) {
        case '\0':
            escape = "\\0";
            escapeNextIfHexDigit = true;
            break;
        case '\a':
            escape = "\\a";
            break;
        case '\b':
            escape = "\\b";
            break;
        case '\f':
            escape = "\\f";
            break;
        case '\n':
            escape = "\\n";
            break;
        case '\r':
            escape = "\\r";
            break;
        case '\t':
            escape = "\\t";
            break;
        case '\v':
            escape = "\\v";
            break;
        case '"':
            escape = "\\\"";
            break;
        case '\\':
            escape = "\\\\";
            break;
        default:
            break;
        }
        if (escape) {
            flush();
            out += escape;
        } else if (c <= 0x1F || c == 0xFEFF) {
            // A byte order mark is escaped too: written as it is, reading would drop it.
            flush();
            out += hex(c);
            escapeNextIfHexDigit = true;
        } else {
            plain += qc;
        }
    }
    flush();
    if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
        out = '"' + out + '"';
    }
    return out;
}

std::string withSection(std::string_view file, std::string_view section, const Entries &written) {
    const Layout layout = layoutOf(file, section);
    const std::string fresh = sectionText(section, written, layout.entries);
    std::string out;
    // Guards against the section run on to the last line, no blank line before it (test:
    // tst_inifile closingPutsTheSectionInPlace("after a file without a final line break, past a
    // blank line")).
    if (layout.regions.empty()) {
        out = std::string(file) + std::string(layout.closing); // ended, not swallowing the section
        if (!out.empty() && out.back() != '\n') {
            out += '\n';
        }
        if (!out.empty() && !out.ends_with("\n\n")) {
            out += '\n'; // a blank line between sections, as QSettings writes them
        }
        out += fresh;
    } else {
        // Guards against other sections or the lines before the section lost or moved (test:
        // tst_inifile closingPutsTheSectionInPlace("before another section"); tst_qsettingsstore
        // closingReplacesTheFileWhole; store_corpus other-sections).
        std::size_t from = 0;
        for (const Region &region : layout.regions) {
            out += file.substr(from, region.start - from);
            if (&region == &layout.regions.front()) {
                out += fresh;
            }
            from = region.end;
        }
        out += file.substr(from);
    }
    return out;
}

} // namespace settings::ini
