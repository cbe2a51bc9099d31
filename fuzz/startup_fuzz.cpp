// Fuzz target: arbitrary stored texts through the conversions and through start-up's applying
// of all seven entries. The input is split at NUL bytes into the entries' texts in the order of
// their table ("top", "left", "red", "green", "blue", "option", "range"); entries the input does
// not reach are missing ("?"), and "range" takes everything after the sixth NUL, NULs included.
//
// It stops the run (a trap, which libFuzzer and the replay both report) when start-up yields a
// value the chart cannot take, or when a text written back does not read back the same.

#include "settings/conversions.h"
#include "settings/entries.h"
#include "state/entries.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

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

// What start-up makes of each entry, held against what the entry's text says, key by key.
void checkStartup(const state::StoredTexts &texts) {
    const state::FormState values = state::startupState(texts);
    const state::FormState defaults = state::startupDefaults();
    const auto text = [&](const char *key) -> const std::string & { return texts.at(key); };

    for (const auto &[key, edge, initial] :
         {std::tuple{"top", &values.top, defaults.top}, {"left", &values.left, defaults.left}}) {
        const bool usable =
            !settings::isMissing(text(key)) && std::isfinite(settings::textNumber(text(key)));
        require(*edge == (usable ? std::optional(settings::textNumber(text(key))) : initial));
    }
    for (const auto &[key, channel, initial] : {std::tuple{"red", values.red, defaults.red},
                                                {"green", values.green, defaults.green},
                                                {"blue", values.blue, defaults.blue}}) {
        require(channel == usableChannel(text(key)).value_or(initial));
        require(channel >= 0 && channel <= 255);
    }
    require(std::isfinite(values.channelChoice));
    require(settings::roundedInteger(values.channelChoice).has_value());
    if (!settings::isMissing(text("option")) &&
        settings::roundedInteger(settings::textNumber(text("option")))) {
        require(values.channelChoice == settings::textNumber(text("option")));
    } else {
        require(values.channelChoice == defaults.channelChoice);
    }
    if (settings::isMissing(text("range"))) {
        require(values.stepBox == defaults.stepBox);
    } else {
        require(values.stepBox.text == text("range"));
        require(values.stepBox.chartStep ==
                usableChannel(text("range")).value_or(defaults.stepBox.chartStep));
    }

    // A run that changes nothing: closing writes what start-up left (the window stands where it
    // was put, or somewhere when it was centred), and the next start-up applies every entry and
    // gets the same values back.
    state::FormState closing = values;
    closing.top = values.top.value_or(-667.5);
    closing.left = values.left.value_or(1335);
    MapStore store;
    state::writeClosing(store, closing);
    state::FormState again = state::startupState(state::readStored(store));
    // The step comes from the box's text; only an unusable text leaves the default, in both runs.
    require(again == closing);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    state::StoredTexts texts = state::nothingStored();
    std::size_t start = 0;
    std::size_t entries = 0;
    state::forEachStoredEntry([&](const auto &entry) {
        const bool last = ++entries == texts.size();
        if (start > input.size()) {
            return;
        }
        const std::size_t nul = last ? input.npos : input.find('\0', start);
        const std::size_t end = nul == input.npos ? input.size() : nul;
        std::string &text = texts.at(std::string(entry.key));
        text = std::string(input.substr(start, end - start));
        start = nul == input.npos ? input.size() + 1 : nul + 1;
        checkConversions(text);
    });
    checkStartup(texts);
    return 0;
}
