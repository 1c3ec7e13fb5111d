#pragma once
// The level data asset: the level ceiling, the experience a won mini-game pays (by its experience class)
// and the rewards of the levels that have some. Authored in data/lobby/D_PlayerLevel.json.
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelName.h"

class D_Avatars;

enum class TypeExpReward : int { SMALL = 0, MEDIUM = 1, LARGE = 2 };
enum class TypeLevelReward : int { AVATAR = 0, MINIGAME = 1, CARD = 2, FEATURES = 3 };

std::optional<TypeExpReward> ParseTypeExpReward(std::string_view name);
std::optional<TypeLevelReward> ParseTypeLevelReward(std::string_view name);
std::string ToString(TypeLevelReward type);

struct DataLevelReward {
    TypeLevelReward typeLevelReward = TypeLevelReward::AVATAR;
    int Id = 0;                                  // AVATAR: the avatar's id
    LEVEL_NAME typeMinigame = LEVEL_NAME::NONE;  // MINIGAME: the mini-game unlocked
    std::string featureName;                     // FEATURES: as shown
    std::string featureIcon;                     // FEATURES: picture name
};

class D_PlayerLevel {
public:
    float maxLevel = 9;        // the highest 0-based level; no experience is credited at or above it
    float expToLevelUp = 100;  // authored, read by nothing: a level is always 100 experience
    std::map<TypeExpReward, float> expEarnedEachMinigames;
    std::vector<int> arrLevelBased;  // authored, read by nothing
    // 0-based level to its rewards. Every list holds at least one entry, all of the first entry's kind.
    std::map<int, std::vector<DataLevelReward>> dictRewardLevelBased;
    std::map<LEVEL_NAME, TypeExpReward> dictExpEachMinigame;

    // An empty list counts as no rewards.
    bool IsLevelHaveRewards(int level) const;
    // The level's rewards; empty for a level without any.
    const std::vector<DataLevelReward>& GetLevelRewards(int level) const;
    // The experience a won mini-game pays; nothing when its class or the class's amount is missing.
    std::optional<float> ExpOf(LEVEL_NAME levelName) const;
    std::optional<float> ExpOf(TypeExpReward type) const;
};

// Reads data/lobby/D_PlayerLevel.json, reporting every bad field with the file's name and path. Reward
// entries that cannot be granted are dropped, so the game never stops at a reward it cannot give: an
// avatar id outside `avatars` (when given), a mini-game outside the ids, an entry of another kind than
// its level's first; a level left with no entries has no rewards. A missing file gives the defaults.
std::shared_ptr<D_PlayerLevel> LoadDPlayerLevel(const D_Avatars* avatars = nullptr);
// The same from JSON already read; `fileName` names the source in the reports.
std::shared_ptr<D_PlayerLevel> ParseDPlayerLevel(const nlohmann::json& json, const std::string& fileName,
                                                 const D_Avatars* avatars = nullptr);
