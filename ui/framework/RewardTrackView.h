#pragma once
// The end-game reward track as the gold screens show it: the reward of the current step (its skin, or
// its gold when the skin is owned), one more win counted toward it, and the progress filled and counted
// up over a second. The win screen and the rewards popup each hold one.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct DataRewardEndGame;
struct RewardEndGame;

class RewardTrackView {
public:
    static constexpr float kFillSeconds = 1;
    static constexpr float kCompletedWaitSeconds = 1;

    engine::Ref<engine::GameObject> root;  // the block; hidden when the track has no rewards
    engine::Ref<engine::Image> iconRewardBg, iconReward, imgProcessReward;
    engine::Ref<engine::Text> txtProcessReward, txtCoinReward;
    const DataRewardEndGame* dataRewards = nullptr;  // the store's asset when not set
    int percentReward = 0;
    engine::Tween tweenCoin;
    int tmpPercent = 0;

    // Counts one win and shows the step. `owner` runs the timed parts; `isPopup` adds the rate mark of
    // the rewards popup. False when there is no track to show.
    bool Setup(engine::Behaviour& owner, bool isPopup);

    // The reward the index points at, wrapping to the first (and storing 0) past the end; null for an
    // empty track.
    static const RewardEndGame* CurrentReward(const DataRewardEndGame& data);
    // The wins a reward needs; 0 (or less) counts as 1, with a log line.
    static int WinsNeeded(const RewardEndGame& reward);
    // The reward's picture: the coin when its skin is owned, else the skin's icon.
    static std::string IconOf(const RewardEndGame& reward, bool& owned);

private:
    void ShowPercent(int percent);
};
