#pragma once
// The opening of bought bags: the player holds a finger down to tear the bag (the tearing runs only
// while pressed and keeps its place when released); once torn, the prize card (or ten) jumps out and
// the exit shows. The prizes were drawn and granted at the purchase; a star prize is credited as its
// card lands.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonRenderers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICanvas.h"

class UIGiftBlindBag;
class UIBlindBag;
class SoundAll;

class UIOpenBlindBag : public UICanvas {
public:
    engine::Ref<::UIGiftBlindBag> UIGiftBlindBag;
    std::vector<engine::Ref<::UIGiftBlindBag>> UIGiftBlindBagX10;
    std::vector<engine::Ref<engine::RectTransform>> pointMoveGiftBlindBagX10;
    engine::Ref<engine::RectTransform> targetItemPos;
    engine::Ref<engine::UiSkeleton> skeletonGraphic;
    std::vector<engine::Ref<engine::UiSkeleton>> skeletonGraphicAnother;
    std::vector<engine::Ref<engine::RectTransform>> pointDads;  // [0] the main bag's anchor
    std::string animationName = "tear";
    std::string endAnimationName = "end";
    float animationSpeed = 1;
    float animationSpeedEnd = 1;
    engine::Ref<engine::GameObject> objTutHand;
    engine::Ref<engine::ParticleSystem> objFogStar;               // drifts while the bag waits
    engine::Ref<engine::ParticleSystem> fxOpenPack;               // the burst as a bag opens
    std::vector<engine::Ref<engine::ParticleSystem>> fxRarePack;  // by TypeRare, behind the card
    engine::Ref<::SoundAll> soundAll;                             // effect 0 tears, effect 1 opens
    engine::Ref<engine::Button> btnExit;
    engine::Ref<UIBlindBag> blindBag;  // its idle bag shows again when this closes

    bool isOpenX10Pack = false;
    bool isDone = false;
    bool isOpenDone = false;
    float savedTime = 0;
    engine::Tween arrItemTween;

    void Awake() override;
    void Update() override;
    void Show(bool isShown, bool isShowAni) override;
    void Init();
    void ShowPackAnimX10(bool isShow);
    // The reveal has ended: the exit closes the screen.
    void SetIsOpenDone();
    void OnClickExit();

private:
    void OnAnimationComplete();
    void OnEndAnimationComplete();
    void PlayOpenSound();
    void RevealOne();
    engine::Routine RevealTen();
    void ResetBag(engine::UiSkeleton* bag);
    bool IsProfileOpen() const;
    bool wasPressed_ = false;
};
