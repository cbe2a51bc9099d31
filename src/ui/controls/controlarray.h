#pragma once
// A control array indexed from 1, as the chart's cells and captions are numbered: element i is
// control i, and there is no element 0.

#include <array>
#include <cassert>
#include <cstddef>

namespace ui {

template <typename Control, int Count> class ControlArray {
public:
    static constexpr int first = 1;
    static constexpr int last = Count;

    Control &operator()(int index) {
        assert(index >= first && index <= last);
        return controls_[std::size_t(index - first)];
    }
    const Control &operator()(int index) const {
        assert(index >= first && index <= last);
        return controls_[std::size_t(index - first)];
    }

private:
    std::array<Control, Count> controls_{};
};

} // namespace ui
