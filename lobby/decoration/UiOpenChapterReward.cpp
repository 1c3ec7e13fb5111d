#include "lobby/decoration/UiOpenChapterReward.h"

#include <algorithm>

#include "core/player_data/PlayerDataManager.h"

void GrantChapterRewards(const std::vector<InfoChapterReward>& rewards) {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return;
    const size_t cells = std::min(rewards.size(), static_cast<size_t>(UiOpenChapterReward::kRewardCells));
    for (size_t i = 0; i < cells; ++i) {
        const InfoChapterReward& reward = rewards[i];
        if (reward.typeReward == LobbyDecoration::TypeReward::AVATAR && !data->IsAvatarUnlocked(reward.id))
            data->SetAvatarUnlocked(reward.id);
        if (reward.typeReward == LobbyDecoration::TypeReward::FRAME && !data->IsFramesUnlocked(reward.id))
            data->SetFramesUnlocked(reward.id);
    }
}
