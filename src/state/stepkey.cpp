#include "state/stepkey.h"

#include <algorithm>

namespace state {

std::u16string insertedText(std::u16string_view before, std::u16string_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t front = 0;
    while (front < shorter && before[front] == after[front]) {
        ++front;
    }
    std::size_t back = 0;
    while (back < shorter - front &&
           before[before.size() - 1 - back] == after[after.size() - 1 - back]) {
        ++back;
    }
    return std::u16string(after.substr(front, after.size() - front - back));
}

} // namespace state
