/*
 * Turns a level's reward list into what the player gets and the text that announces it. Grant and
 * AllAvailable both start from Available, so a mini-game the build lacks is left out the same way
 * in each. The order of the list matters, as KindOf reads the first entry and Grant follows that
 * one kind.
 */
#include "lobby/level_reward/LevelRewards.h"

#include <algorithm>
#include <cctype>

#include "core/data/D_Avatars.h"
#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/util/Log.h"

namespace LevelRewards {

TypeLevelReward KindOf(const std::vector<DataLevelReward>& rewards) {
    return rewards.empty() ? TypeLevelReward::CARD : rewards.front().typeLevelReward;
}

namespace {
// Without a GameManager no mini-game counts as being in the build.
bool IsGameInBuild(LEVEL_NAME game) {
    GameManager* controller = GameManager::Instance.get();
    return controller && controller->IsLevelRegistered(ToInt(game));
}
}  // namespace

std::vector<DataLevelReward> Available(const std::vector<DataLevelReward>& rewards) {
    std::vector<DataLevelReward> available;
    for (const DataLevelReward& reward : rewards)
        if (reward.typeLevelReward != TypeLevelReward::MINIGAME || IsGameInBuild(reward.typeMinigame))
            available.push_back(reward);
    return available;
}

// Available only drops entries, so equal sizes mean none was dropped; an empty list gives true.
bool AllAvailable(const std::vector<DataLevelReward>& rewards) {
    return Available(rewards).size() == rewards.size();
}

void Grant(const std::vector<DataLevelReward>& all, const D_Avatars* avatars) {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    const std::vector<DataLevelReward> rewards = Available(all);
    if (!data || rewards.empty()) return;
    // The kind is read after filtering: a missing game followed by avatar 3 leaves the avatar in
    // front, and it is granted.
    switch (KindOf(rewards)) {
        case TypeLevelReward::MINIGAME:
            if (rewards.front().typeMinigame != LEVEL_NAME::NONE)
                data->SetUnlockLvl(rewards.front().typeMinigame);
            break;
        case TypeLevelReward::AVATAR:
            for (const DataLevelReward& reward : rewards) {
                if (reward.Id < 0 || (avatars && !avatars->IsValidId(reward.Id))) {
                    engine::Log::Error("LevelRewards: no avatar {} to give", reward.Id);
                    continue;
                }
                data->SetAvatarUnlocked(reward.Id);
            }
            break;
        case TypeLevelReward::CARD:
        case TypeLevelReward::FEATURES:
            break;
    }
}

std::string ToUpper(std::string text) {
    // toupper is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Announcement(const std::string& heading, int headingSize, const std::string& name) {
    return "<size=" + std::to_string(headingSize) + "><color=#DC6390>" + heading + "</color></size><br>" +
           ToUpper(name);
}

}  // namespace LevelRewards
