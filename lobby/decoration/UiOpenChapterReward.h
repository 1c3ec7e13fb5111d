#pragma once
// The chapter gift: prepared (its avatars and frames granted) as the chapter's last object appears,
// opened when the build panel's bar fills. The gift grows into the middle and opens, the rewards pop
// out and pulse, and a tap sends them to the top bar's avatar; then fireworks over the finished
// chapter, and the next chapter's screen or the mode again.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "lobby/decoration/DecorData.h"
#include "ui/UICanvas.h"

namespace engine {
class UiSkeleton;
}
class DecorManager;
class ItemPreviewReward;

// Gives the avatars and frames among the first `cells` rewards, one per gift cell; other kinds are not
// the mode's to give, and what is owned already is left as it is.
void GrantChapterRewards(const std::vector<InfoChapterReward>& rewards, size_t cells);

class UiOpenChapterReward : public UICanvas {
public:
    // The gift shows, and grants, one reward per cell; rewards past the last cell are neither.
    static constexpr int kRewardCells = 3;
    static constexpr float kOpenSeconds = 1.5f;
    static constexpr float kSoundSeconds = 0.58f;
    static constexpr float kCellsSeconds = 0.78f;
    static constexpr float kPromptSeconds = 1.7f;
    static constexpr float kCloseSeconds = 1.2f;
    static constexpr float kFireworksSeconds = 4.f;

    engine::Ref<engine::RectTransform> giftTransform;
    engine::Ref<engine::UiSkeleton> giftSkeletonGraphic;
    std::string animIdle = "idle";
    std::string animOpen = "open";
    engine::Ref<engine::RectTransform> defaultPos;
    engine::Ref<engine::RectTransform> openPos;
    float defaultScale = 0.5f;
    float openScale = 1.3f;
    engine::Ref<engine::GameObject> fxOpen;
    engine::Ref<engine::RectTransform> posBtnAva;
    std::vector<engine::Ref<ItemPreviewReward>> arrItems;
    std::vector<engine::Ref<engine::RectTransform>> arrTargetItemPos;
    engine::Ref<engine::Button> btnTapToReceive;
    engine::Ref<engine::GameObject> objectTapToReceive;
    std::vector<InfoChapterReward> arrInfoRewards;
    engine::Ref<DecorManager> decorManager;  // given by the manager at its start
    bool isAllChapterUnlocked = false;
    std::vector<engine::Tween> arrItemTween;

    void Start() override;
    void Init(DecorManager* manager) { decorManager = manager; }
    void Setup(const std::vector<InfoChapterReward>& arrInfos, bool _isAllChapterUnlocked);
    void OpenGift();
    void OnClickBtnTap();
    void SetAnimation(const std::string& anim, bool isLoop);
    void DelayedCall(float delayTime, std::function<void()> callBack);
    // The mode left before the gift ended: the top bar's avatar button is given back.
    void ReleaseTopBar();
    // Cell i has a reward it shows.
    bool HasReward(size_t i) const;

private:
    engine::Routine Opening();
    // Shows the cells that have a reward and hides the others; the shown ones' positions.
    std::vector<size_t> RewardCellsShown();
    void ShowCells();
    void StartPulse(size_t i);
    void SendCellsToAvatar();
    void Finish();
    bool isHoldingTopBar_ = false;
};
