/*
 * Keeps the star counter and avatar pill up to date and runs the star award panel. Init hides the
 * panel and subscribes to the star events, which then drive the counter. An award credits the
 * stars first, then slides the panel in, flies the stars to its icon and counts its number.
 * isAnimating admits one award animation at a time, and isHeld_ marks a half-form panel that stays
 * until DisappearRightSide. Deferred callbacks hold a Ref to the bar and check it before touching
 * anything.
 */
#include "lobby/top_bar/UiTop.h"

#include <fmt/format.h>

#include "core/game_manager/GameManager.h"
#include "core/helpers/PavlekStringHelper.h"
#include "core/helpers/TalmorExtensions.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/tween/TransformTweens.h"
#include "lobby/profile/UiChooseAvatar.h"
#include "lobby/shop/PopupShopStamp.h"
#include "lobby/top_bar/AwardPanelMoves.h"
#include "lobby/top_bar/TopBarBuilder.h"
#include "lobby/top_bar/UiAvatar.h"
#include "lobby/top_bar/UiSparkle.h"
#include "lobby/top_bar/UiTopExp.h"
#include "lobby/top_bar/UiTopLeftSide.h"
#include "ui/UiController.h"

namespace LobbyDecoration {

namespace {
// The UI root readies the bar through its link to this layer.
[[maybe_unused]] const bool kLinkedBelow = [] {
    // Runs during static initialization; the constant exists only to make this assignment happen.
    UiController::initTopBar = [](const engine::Ref<UiTop>& top) {
        if (top) top->Init();
    };
    return true;
}();
constexpr float kInitSlideSeconds = 0.1f;
constexpr float kStarPopSeconds = 0.25f;  // the first star; each next one takes kStarStepSeconds more
constexpr float kStarStepSeconds = 0.05f;

UiController* Ui() {
    GameManager* controller = GameManager::Instance.get();
    return controller ? controller->uiController.get() : nullptr;
}

void PlaySound(SoundManager::GameSound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayFxSound(sound);
}

int Balance() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    return data ? data->GetStar() : 0;
}
}  // namespace

// ---------------- life cycle ----------------

void UiTop::Awake() {
    // rightSideHolder doubles as the mark that the views exist, here and in Init, so they are not
    // built twice.
    if (!rightSideHolder) BuildUiTopViews(*this);
}

void UiTop::Start() {
    if (isShopWired_ || !btnShopStamp) return;
    isShopWired_ = true;
    btnShopStamp->onClick.AddListener(this, [this] { OnClickBtnShopStamp(); });
}

void UiTop::OnDestroy() {
    // The listener ids mean something only after Init has subscribed, and the data manager may
    // already be gone when the bar is destroyed.
    if (!isSubscribed_) return;
    if (PlayerDataManager* data = PlayerDataManager::Instance.get()) {
        data->OnChangeStar.RemoveListener(starListener_);
        data->OnChangeStarWithAnim.RemoveListener(starAnimListener_);
    }
}

// The game controller's creation may come before this bar wakes: the views are built by whichever
// comes first.
void UiTop::Init() {
    if (!rightSideHolder) BuildUiTopViews(*this);
    // isInit turns true only at the end of Init, so a repeated Init does not add a second click
    // listener. isSubscribed_ guards the star events separately, because the data manager may be
    // absent on the first run.
    if (btnAvatar && !isInit) {
        btnAvatar->onClick.AddListener(this, [this] { OnClickBtnAvatar(); });
    }
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (data && !isSubscribed_) {
        isSubscribed_ = true;
        starAnimListener_ =
            data->OnChangeStarWithAnim.AddListener(this, [this](int stars) { OnChangeStarWithAnim(stars); });
        starListener_ = data->OnChangeStar.AddListener(this, [this](int stars) { OnChangeStar(stars); });
    }
    OnChangeStar(Balance());
    // Sends the panel to its hidden place; the flags below are reset with it, so the next award
    // starts a fresh animation.
    if (rightSideHolder) SlidePanel(pendingPosX, kInitSlideSeconds, engine::Ease::OutQuad, nullptr);
    isAnimating = false;
    isHeld_ = false;
    if (txtAddedAmount) txtAddedAmount->gameObject()->SetActive(false);
    RefreshAvatar();
    if (holderBtnAva) {
        // The pop is built once and kept alive after it finishes, so PopAvatar can replay it.
        // Rewind leaves the holder at its starting scale until then.
        popAvaTween.Kill();
        popAvaTween = engine::DOScale(holderBtnAva.get(), 1.1f, 0.25f)
                          .SetEase(engine::Ease::OutBack)
                          .SetAutoKill(false);
        popAvaTween.Rewind();
    }
    if (UiTopLeftSide) UiTopLeftSide->Init();
    isInit = true;
}

// ---------------- what the bar shows ----------------

void UiTop::ToggleTopStar(bool isOn) {
    isTopStarShown = isOn;
    if (starTopHolder) starTopHolder->gameObject()->SetActive(isOn);
    if (!isOn) return;
    OnChangeStar(Balance());
    if (isHeld_) DisappearRightSide();
}

void UiTop::ToggleTopAvatar(bool isOn) {
    isTopAvatarShown = isOn;
    if (objAvatar) objAvatar->SetActive(isOn);
    if (!isOn) return;
    UiController* ui = Ui();
    if (notiAvatar)
        notiAvatar->SetActive(ui && ui->UiChooseAvatar && ui->UiChooseAvatar->IsCanUnlockAvatar());
    RefreshAvatar();
}

void UiTop::RefreshAvatar() {
    if (uiAvatar) uiAvatar->Init();
    if (UiTopExp) UiTopExp->Refresh();
}

void UiTop::OnChangeStar(int numberOfStar) {
    if (txtStarsTop) txtStarsTop->text = fmt::format("{}", numberOfStar);
}

void UiTop::OnChangeStarWithAnim(int numberOfStar) {
    SetTextStar(txtStarsTop.get(), numberOfStar);
}

void UiTop::SetTextStar(engine::Text* text, int star) {
    // Both labels share this tween and tmpStarTop, so a new count has to end the running one
    // first. The count starts at the value reached last: with tmpStarTop at 40 and a target of 55,
    // the label runs from 40 to 55 in 0.3 s.
    tweenStarTop.Kill();
    engine::Ref<UiTop> self(this);
    engine::Ref<engine::Text> label(text);
    tweenStarTop = engine::Tweens::To<int>(
                       this, [self] { return self ? self->tmpStarTop : 0; },
                       [self, label](int value) {
                           if (!self) return;
                           self->tmpStarTop = value;
                           if (label) label->text = fmt::format("{}", value);
                       },
                       star, kCountSeconds)
                       .SetAutoKill(false);
    // The count ends on the stored balance: awards credited meanwhile are not lost on screen.
    tweenStarTop.OnComplete([self, label] {
        if (!self) return;
        self->tmpStarTop = Balance();
        if (label) label->text = fmt::format("{}", self->tmpStarTop);
    });
}

// ---------------- the star award ----------------

void UiTop::AddStarToRightSideHalfAnim(int amount) {
    AddStarToRightSide(amount, StarForm::HALF);
}

void UiTop::AddStarToRightSideCompleteAnim(int amount) {
    AddStarToRightSide(amount, StarForm::COMPLETE);
}

// A second award while one animates is credited (the counters count on to the new balance) but starts
// no second animation.
void UiTop::AddStarToRightSide(int amount, StarForm form) {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    if (!data) return;
    // Read before AddStar, so the panel is set to the balance without this award: with 40 stars
    // and an award of 5 it is set to 40. While an award animates, the label belongs to that
    // animation and is left alone.
    if (!isAnimating && txtStarsRightSide) txtStarsRightSide->text = fmt::format("{}", data->GetStar());
    data->AddStar(amount, true);
    if (isAnimating) return;

    isAnimating = true;
    isHeld_ = form == StarForm::HALF;
    // Drops a label timer left by an earlier award, which could otherwise hide the new label too
    // soon. It has to come before DelayedCall below, or it would stop the new timer as well.
    StopAllRoutines();
    TalmorExtensions::Shuffle(arrPresetPos);
    ShowAddedLabel(amount);
    PopInMovingStars(amount);
    engine::Ref<UiTop> self(this);
    // The stars set off only when the panel has arrived, 0.5 s after the award starts.
    SlidePanel(activePosX, kSlideSeconds, engine::Ease::OutQuad, [self] {
        if (self) self->FlyStarsIn();
    });
    // Timed from the start of the award, not from the panel's arrival. The complete form starts to
    // leave at 2 s and frees isAnimating when the 0.5 s slide ends, at about 2.5 s. The half form
    // only loses its label here; its panel and isAnimating wait for DisappearRightSide.
    DelayedCall(kLabelHoldSeconds, [self, form] {
        if (!self) return;
        if (form == StarForm::COMPLETE)
            self->SlidePanel(self->pendingPosX, kSlideSeconds, engine::Ease::InBack, [self] {
                if (self) self->isAnimating = false;
            });
        self->HideAddedLabel();
    });
}

void UiTop::ShowAddedLabel(int amount) {
    AwardPanelMoves::ShowAddedLabel(txtAddedAmount.get(), iconAddedAmount.get(), fmt::format("+{}", amount),
                                    txtActivePosY, kLabelSeconds);
}

void UiTop::HideAddedLabel() {
    AwardPanelMoves::HideAddedLabel(txtAddedAmount.get(), iconAddedAmount.get(), txtPendingPosY,
                                    kLabelSeconds);
}

// min(amount, stars) stars take part, each from its (shuffled) start place.
void UiTop::PopInMovingStars(int amount) {
    // Start places are paired with the stars by the arrays, which is why arrPresetPos must be at
    // least as long as arrMovingStars. By the two constants the first star takes 0.25 s and the
    // fifth 0.45 s.
    AwardPanelMoves::PopInMovingIcons(arrMovingStars, arrPresetPos, static_cast<float>(amount),
                                      kStarPopSeconds, kStarStepSeconds);
}

void UiTop::FlyStarsIn() {
    PlaySound(SoundManager::GameSound::Stamp_Flying);
    // The icon moves with the panel, so its position is read after the slide; taken earlier it
    // would send the stars to where the icon no longer is.
    const engine::Vector3 target = iconStar ? iconStar->position() : engine::Vector3::zero();
    AwardPanelMoves::FlyMovingIconsIn(arrMovingStars, target, kStarPopSeconds, kStarStepSeconds,
                                      [] { PlaySound(SoundManager::GameSound::Stamp_Acquired); });
    // Reads the balance now rather than adding the amount, so awards credited during the slide are
    // counted too.
    SetTextStar(txtStarsRightSide.get(), Balance());
}

void UiTop::DisappearRightSide() {
    // The hold ends at once, but isAnimating stays set until the panel is out. An award that lands
    // during the exit is therefore credited without an animation of its own.
    isHeld_ = false;
    engine::Ref<UiTop> self(this);
    SlidePanel(pendingPosX, kSlideSeconds, engine::Ease::InBack, [self] {
        if (self) self->isAnimating = false;
    });
}

void UiTop::SlidePanel(float x, float seconds, engine::Ease ease, std::function<void()> done) {
    AwardPanelMoves::SlideAnchorX(slide_, rightSideHolder.get(), x, seconds, ease, std::move(done));
}

// ---------------- buttons and small animations ----------------

void UiTop::OnClickBtnAvatar() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    UiController* ui = Ui();
    if (ui && ui->UiChooseAvatar) ui->UiChooseAvatar->Show(true, true);
}

void UiTop::OnClickBtnShopStamp() {
    UiController* ui = Ui();
    if (ui && ui->PopupShopStamp) ui->PopupShopStamp->Show(true, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

void UiTop::PopAvatar() {
    if (fxAvaStar) fxAvaStar->Stop();
    // The tween stays at its end after a pop, so it must go back to the start before it can play
    // forward again.
    popAvaTween.Rewind();
    popAvaTween.PlayForward();
    if (fxAvaStar) fxAvaStar->Play();
}

void UiTop::ToggleBtnAvaInteractable(bool isOn) {
    if (btnAvatar) btnAvatar->SetInteractable(isOn);
}

void UiTop::PlayAnimationScale(engine::Transform* target) {
    if (!target) return;
    // Takes 0.15 s in all and ends at scale 1, whatever scale the target had before, so it suits
    // targets that rest at 1.
    engine::Tweens::NewSequence()
        .Append(engine::DOScale(target, 1.2f, 0.1f))
        .Append(engine::DOScale(target, 1.f, 0.05f))
        .SetTarget(target);
}

void UiTop::DelayedCall(float delayTime, std::function<void()> callback) {
    // The wait runs as a routine of this bar, so the StopAllRoutines of a new award also cancels a
    // callback still pending here.
    PavlekStringHelper::CoroutineDelayedCall(this, delayTime, std::move(callback));
}

}  // namespace LobbyDecoration
