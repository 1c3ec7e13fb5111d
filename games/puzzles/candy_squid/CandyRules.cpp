/*
 * Counts misses in a row, frees outer pieces whose two ends are touched, and deals random indexes
 * from a bag, using only its arguments and its own state.
 */
#include "games/puzzles/candy_squid/CandyRules.h"

namespace candy {

Sample MissCounter::Record(bool onOutline) {
    if (onOutline) {
        misses_ = 0;
        return Sample::HIT;
    }
    ++misses_;
    return misses_ >= limit_ ? Sample::LOST : Sample::MISS;
}

std::vector<int> PiecesToBreak(const std::vector<bool>& touched, std::vector<bool>& broken) {
    std::vector<int> out;
    const size_t n = touched.size();
    // The loop indexes broken by touched's size, so unequal lists break nothing.
    if (broken.size() != n) return out;
    for (size_t i = 0; i < n; ++i) {
        if (broken[i]) continue;
        if (touched[i] && touched[(i + 1) % n]) {
            broken[i] = true;
            out.push_back(static_cast<int>(i));
        }
    }
    return out;
}

int RandomBag::Draw(int count, std::mt19937& random) {
    if (count <= 0) return 0;
    // Refilled only when empty, so a changed count does not alter the bag until its leftovers are
    // drawn.
    if (items_.empty())
        for (int i = 0; i < count; ++i) items_.push_back(i);
    std::uniform_int_distribution<size_t> pick(0, items_.size() - 1);
    const size_t at = pick(random);
    const int item = items_[at];
    items_.erase(items_.begin() + static_cast<long>(at));
    // A bag filled when there were more candies may hold indexes past the list now.
    return item < count ? item : item % count;
}

}  // namespace candy
