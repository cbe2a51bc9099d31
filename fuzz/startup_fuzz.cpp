// Fuzz target: arbitrary stored texts through the conversions and through start-up's applying
// of all seven entries. The input is split at NUL bytes into the texts of "top", "left", "red",
// "green", "blue", "option" and "range" in that order; entries the input does not reach are
// missing ("?"), and "range" takes everything after the sixth NUL, NULs included.
//
// It stops the run (a trap, which libFuzzer and the replay both report) when start-up yields a
// value the chart cannot take, or when a text written back does not read back the same.

#include "settings/conversions.h"
#include "settings/entries.h"
#include "settings/startup.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

class MapStore : public settings::Store {
public:
    std::map<std::string, std::string, std::less<>> entries;
    std::string read(std::string_view key, std::string_view defaultText) override {
        const auto found = entries.find(key);
        return found == entries.end() ? std::string(defaultText) : found->second;
    }
    void write(std::string_view key, std::string_view text) override {
        entries.insert_or_assign(std::string(key), std::string(text));
    }
};

bool onlyDecimalCharacters(const std::string &text) {
    return !text.empty() && text.find_first_not_of("-0123456789.") == std::string::npos;
}

// One text through both conversions and back through the written forms.
void checkConversions(const std::string &text) {
    const double number = settings::textNumber(text);
    require(!std::isnan(number));
    const auto integer = settings::textInteger(text);
    require(integer == settings::roundedInteger(number));
    if (std::isfinite(number)) {
        const std::string written = settings::numberText(number);
        require(onlyDecimalCharacters(written));
        require(settings::textNumber(written) == number);
    } else {
        require(!integer);
    }
    if (integer) {
        require(std::fabs(number - *integer) <= 0.5);
        const std::string written = settings::integerText(*integer);
        require(settings::textInteger(written) == integer);
    }
}

// The channel value an entry may give: its integer in 0..255, or nothing.
std::optional<int> usableChannel(const std::string &text) {
    if (settings::isMissing(text)) {
        return std::nullopt;
    }
    const auto integer = settings::textInteger(text);
    if (!integer || *integer < 0 || *integer > 255) {
        return std::nullopt;
    }
    return *integer;
}

void checkStartup(const settings::StartupTexts &texts) {
    const settings::StartupValues values = settings::resolveStartup(texts);

    for (const auto &[text, edge] :
         {std::pair{&texts.top, &values.top}, std::pair{&texts.left, &values.left}}) {
        require(edge->has_value() ==
                (!settings::isMissing(*text) && std::isfinite(settings::textNumber(*text))));
        require(!*edge || std::isfinite(**edge));
    }
    for (const auto &[text, channel] :
         {std::pair{&texts.red, &values.red}, std::pair{&texts.green, &values.green},
          std::pair{&texts.blue, &values.blue}}) {
        require(*channel == usableChannel(*text));
        require(!*channel || (**channel >= 0 && **channel <= 255));
    }
    if (values.option) {
        require(!settings::isMissing(texts.option));
        require(std::isfinite(*values.option));
        require(settings::roundedInteger(*values.option).has_value());
    } else {
        require(settings::isMissing(texts.option) ||
                !settings::roundedInteger(settings::textNumber(texts.option)));
    }
    require(values.rangeText.has_value() == !settings::isMissing(texts.range));
    require(!values.rangeText || *values.rangeText == texts.range);
    if (values.step) {
        require(usableChannel(texts.range) == int(*values.step));
    } else {
        require(!usableChannel(texts.range));
    }

    // A run that changes nothing: closing writes what start-up left, defaults where an entry did
    // not apply, and the next start-up applies every entry and gets the same values back.
    const settings::ClosingValues closing{values.top.value_or(-667.5),   values.left.value_or(1335),
                                          values.red.value_or(0),        values.green.value_or(0),
                                          values.blue.value_or(0),       values.option.value_or(1),
                                          values.rangeText.value_or("8")};
    MapStore store;
    settings::writeClosing(store, closing);
    const settings::StartupValues again =
        settings::resolveStartup(settings::readStartupTexts(store));
    require(again.top == closing.top && again.left == closing.left);
    require(again.red == closing.red && again.green == closing.green && again.blue == closing.blue);
    require(again.option == closing.option);
    // The range text goes back unchanged (it is never "?": that one is missing and keeps "8").
    require(again.rangeText == closing.rangeText);
    require(again.step ? usableChannel(closing.rangeText) == int(*again.step)
                       : !usableChannel(closing.rangeText));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    settings::StartupTexts texts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < settings::startupEntries.size(); ++i) {
        std::string &text = texts.*settings::startupEntries[i].text;
        text = std::string(settings::defaultText);
        if (start > input.size()) {
            continue;
        }
        const bool last = i + 1 == settings::startupEntries.size();
        const std::size_t nul = last ? input.npos : input.find('\0', start);
        const std::size_t end = nul == input.npos ? input.size() : nul;
        text = std::string(input.substr(start, end - start));
        start = nul == input.npos ? input.size() + 1 : nul + 1;
        checkConversions(text);
    }
    checkStartup(texts);
    return 0;
}
