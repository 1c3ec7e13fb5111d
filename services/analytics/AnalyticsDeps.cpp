// What the analytics code takes from the rest of the game.
#include "services/analytics/AnalyticsDeps.h"

#include <array>

namespace {
// The position in the array is the enum's value, so the order must follow the enum: 3 gives
// "Master", while 4 or a negative value gives the number as text.
template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value) {
    if (value >= 0 && static_cast<size_t>(value) < N) return names[static_cast<size_t>(value)];
    return std::to_string(value);
}
}  // namespace

std::string LevelNameToString(int level) {
    // Handled before the table lookup, so -1 reads "NONE" whatever the table holds.
    if (level == -1) return "NONE";
    auto member = LevelNameFromValue(level);
    return member ? ToString(*member) : std::to_string(level);
}

std::string ToString(PackType value) {
    static constexpr std::array<const char*, 4> kNames{"Beginner", "Medium", "Expert", "Master"};
    return NameOf(kNames, static_cast<int>(value));
}

// A switch because the values are flags, not consecutive positions. The names also form stored
// preference keys in AnalyticsRevenueAds, so renaming one loses its saved login time.
std::string ToString(TypeAdsMax value) {
    switch (value) {
        case TypeAdsMax::Inter:
            return "Inter";
        case TypeAdsMax::Banner:
            return "Banner";
        case TypeAdsMax::Reward:
            return "Reward";
        case TypeAdsMax::Inter_Reward:
            return "Inter_Reward";
        case TypeAdsMax::MRec:
            return "MRec";
    }
    // Combined flags land here: Inter with Banner gives "3".
    return std::to_string(static_cast<int>(value));
}
