#pragma once
// Stored counters add signed amounts; a sum past the int range sticks at the limit instead of wrapping
// (a wrapped star or gold balance would turn a rich player into a debtor).
#include <cstdint>
#include <limits>

inline int SaturatingAdd(int value, int amount) {
    int64_t sum = static_cast<int64_t>(value) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
