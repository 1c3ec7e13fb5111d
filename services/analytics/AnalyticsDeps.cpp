// Stand-ins until merged (see AnalyticsDeps.h).
#include "services/analytics/AnalyticsDeps.h"

#include <array>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"

namespace {

template <size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value) {
    if (value >= 0 && static_cast<size_t>(value) < N) return names[static_cast<size_t>(value)];
    return std::to_string(value);
}

// A time text counts a new day once its local midnight is a day or more behind now.
bool CheckNewDay(const std::string& text) {
    auto parsed = engine::DateTime::Parse(text);
    if (text.empty() || !parsed) return true;
    engine::DateTime midnight = *parsed;
    midnight.hour = midnight.minute = midnight.second = 0;
    return static_cast<double>(engine::Clock::NowUnix() - midnight.ToUnixLocal()) / 86400.0 >= 1.0;
}

}  // namespace

std::string LevelNameToString(int level) {
    switch (level) {
        case NONE:
            return "NONE";
        case 42:
            return "LVL_DOREMI";
        case 44:
            return "LVL_VEROZARUVUVOV";
        case 46:
            return "LVL_STICKBRIDGES";
        case 47:
            return "LVL_BLOCK_BLAST";
        case 48:
            return "LVL_FACE_PUZZLE";
        default:
            return std::to_string(level);
    }
}

int PlayerDataManager::GetUserType() {
    return engine::Prefs::GetInt("uertype", 0);
}

int PlayerLevelDataManager::GetLevel() {
    return engine::Prefs::GetInt("_PLAYER_LEVEL_CURRENT_LEVEL", 0);
}

int Helper::GetDaysPlaying() {
    int days = engine::Prefs::GetInt("DaysPlaying", 0);
    if (CheckNewDay(engine::Prefs::GetString("TimeLoginMinigame", ""))) {
        ++days;
        engine::Prefs::SetInt("DaysPlaying", days);
    }
    engine::Prefs::SetString("TimeLoginMinigame", engine::Clock::Now().ToString());
    return days;
}

std::string ToString(PackType value) {
    static constexpr std::array<const char*, 4> kNames{"Beginner", "Medium", "Expert", "Master"};
    return NameOf(kNames, static_cast<int>(value));
}

std::string ToString(TypeInstrument value) {
    static constexpr std::array<const char*, 5> kNames{"PIANO", "GUITAR", "BASS", "FLUTE", "HARP"};
    return NameOf(kNames, static_cast<int>(value));
}

std::string ToString(TypeSkin value) {
    static constexpr std::array<const char*, 22> kNames{
        "ORIGINAL", "ROOSTER", "DUCK",    "PENGUIN",  "OWL",    "PARROT_1", "PARROT_2", "DINO",
        "CAT",      "DOG",     "HIPPO",   "CAPYBARA", "TURKEY", "TALMOR",   "FLAMINGO", "SWAN",
        "TOUCAN",   "SHARK",   "WOODMAN", "ORANGE",   "FROG",   "BALLERINA"};
    return NameOf(kNames, static_cast<int>(value));
}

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
    return std::to_string(static_cast<int>(value));
}
