#pragma once
// The chapter gift. Its screen comes with the chapter rewards; until then preparing it grants the
// rewards it would show, and opening it shows nothing.
#include <vector>

#include "engine/core/GameObject.h"
#include "lobby/decoration/DecorData.h"
#include "ui/UICanvas.h"

class DecorManager;

// Gives the avatars and frames among the first rewards, one per gift cell; other kinds are not the
// mode's to give, and what is owned already is left as it is.
void GrantChapterRewards(const std::vector<InfoChapterReward>& rewards);

class UiOpenChapterReward : public UICanvas {
public:
    // The gift shows, and grants, one reward per cell; rewards past the last cell are neither.
    static constexpr int kRewardCells = 3;

    engine::Ref<DecorManager> decorManager;  // given by the manager at its start
    std::vector<InfoChapterReward> arrInfoRewards;
    bool isAllChapterUnlocked = false;

    void Setup(const std::vector<InfoChapterReward>& arrInfos, bool allUnlocked) {
        arrInfoRewards = arrInfos;
        isAllChapterUnlocked = allUnlocked;
        GrantChapterRewards(arrInfos);
    }
    void OpenGift() {}
};
