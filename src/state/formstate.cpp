#include "state/formstate.h"

#include "settings/conversions.h"

namespace state {

std::optional<int> optionFor(double channelChoice) {
    for (int option : {1, 2, 3}) {
        if (channelChoice == option) {
            return option;
        }
    }
    return std::nullopt;
}

std::int16_t channelAsInteger(double channelChoice) {
    return settings::roundedInteger(channelChoice).value_or(0);
}

} // namespace state
