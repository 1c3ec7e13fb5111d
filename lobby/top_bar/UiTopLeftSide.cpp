/*
 * Credits experience and plays it back as a chain of bar fills on a sliding panel.
 * AddExpToLeftSideHalfAnim adds the levels gained to numberOfLevelUp, and FillExpBar uses them up
 * one at a time, each fill's end calling the next step. A reward window pauses the chain until its
 * close calls FillExpBar again. phase_ records where the chain stands, which tells a joining award
 * whether the panel must be brought back. isAnimating stays true from the first award until the
 * panel is out.
 */
#include "lobby/top_bar/UiTopLeftSide.h"

#include <fmt/format.h>

#include <cmath>

#include "core/helpers/PavlekStringHelper.h"
#include "core/helpers/TalmorExtensions.h"
#include "core/sound/SoundManager.h"
#include "engine/tween/UiTweens.h"
#include "lobby/level_reward/LevelRewards.h"
#include "lobby/level_reward/UiDisplayLevelReward.h"
#include "lobby/player_level/PlayerLevelController.h"
#include "lobby/top_bar/AwardPanelMoves.h"

namespace {
constexpr float kInitSlideSeconds = 0.1f;
constexpr float kLabelSeconds = 0.5f;
constexpr float kLabelHoldSeconds = 2.f;
constexpr float kIconPopSeconds = 0.25f;
constexpr float kIconStepSeconds = 0.05f;

void PlaySound(SoundManager::GameSound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayFxSound(sound);
}

float FillOf(const PlayerLevelController& c) {
    // The share of the current level already earned: a quarter of kExpPerLevel gives 0.25.
    return c.currentExp / PlayerLevelController::kExpPerLevel;
}
}  // namespace

void UiTopLeftSide::Init() {
    Slide(pendingPosX, kInitSlideSeconds, engine::Ease::OutQuad, nullptr);
    isAnimating = false;
    phase_ = Phase::REST;
    if (txtAddedAmount) txtAddedAmount->gameObject()->SetActive(false);
    ToggleNoInteractPanel(false);
}

void UiTopLeftSide::AddExpToLeftSideHalfAnim(float amount) {
    PlayerLevelController* c = PlayerLevelController::Instance.get();
    if (!c || c->IsMaxLevel()) return;
    if (!isAnimating) {
        // The panel takes the level and fill from before the credit, since AddExp below moves both
        // on and the animation has to start from the old state. A joining award skips this, or it
        // would wipe out levels still to be shown.
        numberOfLevelUp = 0;
        if (expFill) expFill->fillAmount = FillOf(*c);
        ToggleNoInteractPanel(true);
        oldLevel = c->currentLevel;
        if (txtLevelLeft) txtLevelLeft->text = fmt::format("{}", c->currentLevel + 1);
    }
    int gained = 0;
    c->AddExp(amount, gained);
    // Added rather than assigned: if one level is still to animate and a joining award gains two,
    // three remain.
    numberOfLevelUp += gained;
    if (isAnimating) {
        JoinRunningSequence();
        return;
    }

    isAnimating = true;
    phase_ = Phase::ARRIVING;
    // Cancels an earlier award's label timer before a new one is started below.
    StopAllRoutines();
    TalmorExtensions::Shuffle(arrPresetPos);
    ShowAddedLabel(amount);
    PopInMovingExp(amount);
    engine::Ref<UiTopLeftSide> self(this);
    Slide(activePosX, kSlideSeconds, engine::Ease::OutQuad, [self] {
        if (self) self->FlyExpIn();
    });
    DelayedCall(kLabelHoldSeconds, [self] {
        if (self) self->HideAddedLabel();
    });
}

// Arriving, filling and waiting at a window all go on to the new levels by themselves; the last fill
// looks again when it ends; a panel on its way out comes back for them.
void UiTopLeftSide::JoinRunningSequence() {
    if (phase_ != Phase::LEAVING) return;
    // The last fill lifted the blocker, so it is raised again for the levels to come. The panel
    // slides back and goes straight to the bar, without a new label or flying icons.
    ToggleNoInteractPanel(true);
    phase_ = Phase::ARRIVING;
    engine::Ref<UiTopLeftSide> self(this);
    Slide(activePosX, kSlideSeconds, engine::Ease::OutQuad, [self] {
        if (self) self->FillExpBar(PlayerLevelController::Instance.get());
    });
}

void UiTopLeftSide::ShowAddedLabel(float amount) {
    // The shortest form: 100, 12.5.
    AwardPanelMoves::ShowAddedLabel(txtAddedAmount.get(), iconAddedAmount.get(), fmt::format("+{}", amount),
                                    txtActivePosY, kLabelSeconds);
}

void UiTopLeftSide::HideAddedLabel() {
    AwardPanelMoves::HideAddedLabel(txtAddedAmount.get(), iconAddedAmount.get(), txtPendingPosY,
                                    kLabelSeconds);
}

void UiTopLeftSide::PopInMovingExp(float amount) {
    AwardPanelMoves::PopInMovingIcons(arrMovingExp, arrPresetPos, amount, kIconPopSeconds, kIconStepSeconds);
}

void UiTopLeftSide::FlyExpIn() {
    PlaySound(SoundManager::GameSound::Stamp_Flying);
    const engine::Vector3 target = iconExp ? iconExp->position() : engine::Vector3::zero();
    AwardPanelMoves::FlyMovingIconsIn(arrMovingExp, target, kIconPopSeconds, kIconStepSeconds,
                                      [] { PlaySound(SoundManager::GameSound::Stamp_Acquired); });
    // The bar starts to fill as the icons set off; it does not wait for them to land.
    FillExpBar(PlayerLevelController::Instance.get());
}

void UiTopLeftSide::FillExpBar(PlayerLevelController* c) {
    if (!c) c = PlayerLevelController::Instance.get();
    if (!c || !expFill) {
        DisappearLeftSide();
        return;
    }
    fill_.Kill();
    engine::Ref<UiTopLeftSide> self(this);
    // Pending levels come before the remainder. With two levels gained and 0.3 of the next one
    // earned, the bar fills to 1 twice, then to 0.3, as OnLevelFilled empties it and lowers the
    // count between steps.
    if (numberOfLevelUp >= 1) {
        phase_ = Phase::FILLING;
        ToggleNoInteractPanel(true);
        fill_ = engine::DOFillAmount(expFill.get(), 1, kFillSeconds).SetEase(engine::Ease::OutQuad);
        fill_.OnComplete([self] {
            if (self) self->OnLevelFilled();
        });
        return;
    }
    phase_ = Phase::LAST_FILL;
    fill_ = engine::DOFillAmount(expFill.get(), FillOf(*c), kFillSeconds).SetEase(engine::Ease::OutQuad);
    fill_.OnComplete([self] {
        if (self) self->OnLastFillDone();
    });
    // No level is pending here, so taps are let through while the remainder fills. If an award
    // brings new levels meanwhile, the next FillExpBar raises the blocker again.
    ToggleNoInteractPanel(false);
}

void UiTopLeftSide::OnLevelFilled() {
    PlayerLevelController* c = PlayerLevelController::Instance.get();
    expFill->fillAmount = 0;
    numberOfLevelUp -= 1;
    // Raised before the rewards are looked up, so they are those of the level just reached. Going
    // from 2 to 3 looks up level 3 and shows "4".
    oldLevel += 1;
    if (txtLevelLeft) txtLevelLeft->text = fmt::format("{}", oldLevel + 1);
    std::vector<DataLevelReward> rewards;
    if (!c || !c->IsHaveRewards(oldLevel, rewards) || LevelRewards::Available(rewards).empty()) {
        FillExpBar(c);  // nothing to give yet: a game still to come keeps the level unreceived
        return;
    }
    // A reward whose game is still to come leaves the level unreceived: the start-up's catch-up grants
    // it once the game is there.
    const bool complete = LevelRewards::AllAvailable(rewards);
    if (!UiDisplayLevelReward) {
        // No window to show them in: the rewards are the player's all the same.
        LevelRewards::Grant(rewards);
        if (complete) PlayerLevelDataManager::SetRewardReceived(oldLevel);
        FillExpBar(c);
        return;
    }
    // Set before the window opens, so that a step taken from inside Display would not have its
    // phase overwritten afterwards.
    phase_ = Phase::REWARD;
    UiDisplayLevelReward->Display(rewards);  // grants as it opens; its close goes on with FillExpBar
    if (complete) PlayerLevelDataManager::SetRewardReceived(oldLevel);
}

// An award that joined during the last fill still has its levels or its experience to show.
void UiTopLeftSide::OnLastFillDone() {
    PlayerLevelController* c = PlayerLevelController::Instance.get();
    // The bar is compared with the service's present value, with a small tolerance for float
    // rounding. If an award lifts the share from 0.3 to 0.45 during the last fill, the bar ends at
    // 0.3, the gap of 0.15 is found and one more fill runs.
    if (c && (numberOfLevelUp >= 1 || std::fabs(expFill->fillAmount - FillOf(*c)) > 1e-4f)) {
        FillExpBar(c);
        return;
    }
    DisappearLeftSide();
}

void UiTopLeftSide::DisappearLeftSide() {
    // From here on a joining award has to bring the panel back itself, as no fill is left to
    // notice it.
    phase_ = Phase::LEAVING;
    engine::Ref<UiTopLeftSide> self(this);
    Slide(pendingPosX, kSlideSeconds, engine::Ease::InBack, [self] {
        if (!self) return;
        self->isAnimating = false;
        self->phase_ = Phase::REST;
    });
}

void UiTopLeftSide::Slide(float x, float seconds, engine::Ease ease, std::function<void()> done) {
    AwardPanelMoves::SlideAnchorX(slide_, leftSideHolder.get(), x, seconds, ease, std::move(done));
}

void UiTopLeftSide::ToggleNoInteractPanel(bool isOn) {
    if (noInteractPanel) noInteractPanel->SetActive(isOn);
}

void UiTopLeftSide::DelayedCall(float delayTime, std::function<void()> callback) {
    PavlekStringHelper::CoroutineDelayedCall(this, delayTime, std::move(callback));
}
