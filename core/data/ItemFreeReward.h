#pragma once
// One step of the lucky wheel's free-reward track. Opening the wheel grants every track skin whose
// video-spin count has been reached.
// The item's image and text widgets are plain view values here (sprite names, text, visibility) until
// the UI layer lands; its screen binds them to its Image and Text.
#include <string>
#include <vector>

#include "core/data/FrameworkData.h"
#include "engine/core/GameObject.h"

class ItemFreeReward : public engine::Behaviour {
public:
    struct ImageView {
        std::string sprite;
        bool shown = true;
        bool nativeSize = false;
    };

    ImageView icon;
    std::string txtNumberSpin;
    ImageView imgBg;
    std::vector<std::string> listSprBg;  // 0 claimed, 1 still locked
    float WidthBar = 755;                // width of the track's progress bar
    engine::Vector2 anchoredPosition;    // where the item sits on the track

    void Init(const RewardEndGame& data);
    bool IsClaimed() const { return claimed_; }

private:
    static constexpr float kTrackSpins = 10;  // the bar spans this many video spins
    bool claimed_ = false;
};
