#include "state/formstate.h"

#include "settings/conversions.h"

namespace state {

StartupState startupState(const settings::StartupValues &stored) {
    StartupState state;
    state.top = stored.top;
    state.left = stored.left;
    state.red = stored.red.value_or(state.red);
    state.green = stored.green.value_or(state.green);
    state.blue = stored.blue.value_or(state.blue);
    if (stored.option) {
        state.channelChoice = *stored.option;
        if (state.channelChoice == 1) {
            state.selectedOption = 1;
        }
        if (state.channelChoice == 2) {
            state.selectedOption = 2;
        }
        if (state.channelChoice == 3) {
            state.selectedOption = 3;
        }
    }
    state.stepText = stored.rangeText.value_or(state.stepText);
    state.chartStep = stored.step.value_or(state.chartStep);
    return state;
}

std::int16_t channelAsInteger(double channelChoice) {
    return settings::roundedInteger(channelChoice).value_or(0);
}

} // namespace state
