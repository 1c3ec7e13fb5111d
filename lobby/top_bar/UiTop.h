#pragma once
// The bar at the top of the lobby: the player's avatar in its frame with the level badge, and the star
// counter with the stamp shop's button. It owns the two award panels that slide in over whatever screen
// is up when stars or experience are paid: the star panel on the right (here) and the experience panel
// on the left (UiTopLeftSide), which runs the level-up sequence.
//
// The views are built by BuildUiTop (TopBarBuilder.h); a bar placed without them builds them itself
// when it wakes.
#include <memory>
#include <vector>

#include "core/data/D_Avatars.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UiTopLeftSide;
class UiTopExp;
class UiAvatar;
class UiSparkle;

namespace LobbyDecoration {

class UiTop : public engine::Behaviour {
public:
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kLabelSeconds = 0.5f;
    static constexpr float kLabelHoldSeconds = 2.f;  // from the start of an award to the label's fade
    static constexpr float kCountSeconds = 0.3f;

    engine::Ref<::UiTopLeftSide> UiTopLeftSide;
    engine::Ref<::UiTopExp> UiTopExp;
    engine::Ref<engine::Button> btnShopStamp;
    engine::Ref<engine::Button> btnAvatar;
    engine::Ref<engine::GameObject> objAvatar;
    engine::Ref<engine::Text> txtStarsTop;
    engine::Ref<engine::Transform> starTopHolder;
    engine::Ref<engine::GameObject> notiAvatar;
    engine::Ref<engine::Image> imgAvatar, bgImgAvatar;  // the avatar view draws them; the bar does not
    engine::Ref<engine::RectTransform> holderBtnAva;
    engine::Ref<UiSparkle> fxAvaStar;
    std::shared_ptr<D_Avatars> dataAvatars;
    engine::Ref<engine::Text> txtStarsRightSide;
    engine::Ref<engine::Text> txtAddedAmount;
    engine::Ref<engine::Image> iconAddedAmount;
    engine::Ref<engine::RectTransform> rightSideHolder;
    engine::Ref<engine::Transform> iconStar;
    float pendingPosX = 0, activePosX = 0;        // the star panel's anchored x, hidden and shown
    float txtPendingPosY = 0, txtActivePosY = 0;  // the "+n" label's anchored y, at rest and shown
    std::vector<engine::Ref<engine::Transform>> arrMovingStars;
    std::vector<engine::Ref<engine::Transform>> arrPresetPos;  // at least as many as arrMovingStars
    engine::Ref<::UiAvatar> uiAvatar;
    engine::Tween tweenStarTop;
    int tmpStarTop = 0;  // what the shared number count reached last
    bool isAnimating = false;
    engine::Tween popAvaTween;

    // What the bar was told last (the lobby and the game controller toggle the two holders).
    bool isInit = false;
    bool isTopStarShown = true;
    bool isTopAvatarShown = true;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Once, while the game controller is created.
    void Init();
    // The star counter; shown, it reads the balance. A half-form star panel still in from a game (its
    // CloseRightSide never came) leaves as the lobby shows the counter again.
    void ToggleTopStar(bool isOn);
    void ToggleTopAvatar(bool isOn);
    void RefreshAvatar();
    void OnChangeStar(int numberOfStar);
    void OnChangeStarWithAnim(int numberOfStar);
    // Counts the number shown in `text` to `star`; the bar's counter and the panel's share the count.
    void SetTextStar(engine::Text* text, int star);
    // Credit `amount` stars and play the award; the half form's panel stays until DisappearRightSide.
    void AddStarToRightSideHalfAnim(int amount);
    void AddStarToRightSideCompleteAnim(int amount);
    void DisappearRightSide();
    void OnClickBtnAvatar();
    void OnClickBtnShopStamp();
    void PopAvatar();
    void ToggleBtnAvaInteractable(bool isOn);
    void PlayAnimationScale(engine::Transform* target);
    void DelayedCall(float delayTime, std::function<void()> callback);
    engine::RectTransform* AvatarRect() const { return holderBtnAva.get(); }

    // A half-form panel is in and waits for DisappearRightSide.
    bool IsRightSideHeld() const { return isHeld_; }

private:
    enum class StarForm { HALF, COMPLETE };
    void AddStarToRightSide(int amount, StarForm form);
    void ShowAddedLabel(int amount);
    void PopInMovingStars(int amount);
    void FlyStarsIn();
    void HideAddedLabel();
    void SlidePanel(float x, float seconds, engine::Ease ease, std::function<void()> done);

    int starListener_ = 0, starAnimListener_ = 0;
    bool isSubscribed_ = false;
    bool isShopWired_ = false;
    bool isHeld_ = false;
    engine::Tween slide_;
};

}  // namespace LobbyDecoration
