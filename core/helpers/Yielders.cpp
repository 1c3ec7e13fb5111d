/*
 * Hands out shared wait objects. Get turns a length into a whole number of hundredths, looks it up
 * in a single map and adds an entry on the first request. Entries are not removed, so a routine
 * can hold its reference across the wait.
 */
#include "core/helpers/Yielders.h"

#include <cmath>
#include <unordered_map>

namespace {
std::unordered_map<long long, engine::WaitForSeconds>& Cache() {
    static std::unordered_map<long long, engine::WaitForSeconds> cache = [] {
        std::unordered_map<long long, engine::WaitForSeconds> map;
        map.reserve(32);
        return map;
    }();
    return cache;
}

long long Hundredths(float seconds) {
    // NaN and infinities share the zero wait; the clamp below keeps finite lengths within what
    // long long can hold.
    if (!std::isfinite(seconds)) return 0;
    double scaled = std::fmin(std::fmax(static_cast<double>(seconds) * 100.0, -1e12), 1e12);
    // The default rounding mode rounds halves to even (12.5 -> 12).
    return static_cast<long long>(std::nearbyint(scaled));
}
}  // namespace

const engine::WaitForSeconds& Yielders::Get(float seconds) {
    long long key = Hundredths(seconds);
    auto& cache = Cache();
    auto it = cache.find(key);
    // A new wait is built from the key, not from `seconds`, so the first caller's unrounded length
    // does not decide what later callers get.
    if (it == cache.end())
        it = cache.emplace(key, engine::WaitForSeconds(static_cast<float>(key / 100.0))).first;
    return it->second;  // node-based map: the reference stays valid as the cache grows
}

const engine::WaitForEndOfFrame& Yielders::EndOfFrame() {
    static const engine::WaitForEndOfFrame endOfFrame;
    return endOfFrame;
}

size_t Yielders::CachedCount() {
    return Cache().size();
}
