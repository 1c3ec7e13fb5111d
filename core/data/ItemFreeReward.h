#pragma once
// One step of the lucky wheel's free-reward track. Opening the wheel grants every track skin whose
// video-spin count has been reached.
#include <string>
#include <vector>

#include "core/data/FrameworkData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemFreeReward : public engine::Behaviour {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> txtNumberSpin;
    engine::Ref<engine::Image> imgBg;
    std::vector<std::string> listSprBg;  // 0 claimed, 1 still locked
    float WidthBar = 755;                // width of the track's progress bar

    // Shows the step and places the item (a UI object) on the track.
    void Init(const RewardEndGame& data);
    bool IsClaimed() const { return claimed_; }

private:
    static constexpr float kTrackSpins = 10;  // the bar spans this many video spins
    bool claimed_ = false;
};
