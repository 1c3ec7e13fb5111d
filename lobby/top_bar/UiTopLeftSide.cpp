#include "lobby/top_bar/UiTopLeftSide.h"

#include <fmt/format.h>

#include <cmath>

#include "core/helpers/TalmorExtensions.h"
#include "core/helpers/Yielders.h"
#include "core/sound/SoundManager.h"
#include "engine/tween/TransformTweens.h"
#include "lobby/level_reward/LevelRewards.h"
#include "lobby/level_reward/UiDisplayLevelReward.h"
#include "lobby/player_level/PlayerLevelController.h"
#include "lobby/top_bar/UiTweens.h"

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
        numberOfLevelUp = 0;
        if (expFill) expFill->fillAmount = FillOf(*c);
        ToggleNoInteractPanel(true);
        oldLevel = c->currentLevel;
        if (txtLevelLeft) txtLevelLeft->text = fmt::format("{}", c->currentLevel + 1);
    }
    int gained = 0;
    c->AddExp(amount, gained);
    numberOfLevelUp += gained;
    if (isAnimating) {
        JoinRunningSequence();
        return;
    }

    isAnimating = true;
    phase_ = Phase::ARRIVING;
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
    ToggleNoInteractPanel(true);
    phase_ = Phase::ARRIVING;
    engine::Ref<UiTopLeftSide> self(this);
    Slide(activePosX, kSlideSeconds, engine::Ease::OutQuad, [self] {
        if (self) self->FillExpBar(PlayerLevelController::Instance.get());
    });
}

void UiTopLeftSide::ShowAddedLabel(float amount) {
    if (!txtAddedAmount) return;
    engine::Tweens::Kill(txtAddedAmount.get());
    auto* rect = engine::ui::GetRectTransform(txtAddedAmount->gameObject());
    engine::Tweens::Kill(rect);
    txtAddedAmount->color = {1, 1, 1, 0};
    txtAddedAmount->text = fmt::format("+{}", amount);  // the shortest form: 100, 12.5
    txtAddedAmount->gameObject()->SetActive(true);
    UiTweens::DOFade(txtAddedAmount.get(), 1, kLabelSeconds).SetEase(engine::Ease::OutQuad);
    if (iconAddedAmount) {
        engine::Tweens::Kill(iconAddedAmount.get());
        iconAddedAmount->color = {1, 1, 1, 0};
        UiTweens::DOFade(iconAddedAmount.get(), 1, kLabelSeconds).SetEase(engine::Ease::OutQuad);
    }
    if (rect) UiTweens::DOAnchorPosY(rect, txtActivePosY, kLabelSeconds).SetEase(engine::Ease::OutBack);
}

void UiTopLeftSide::HideAddedLabel() {
    if (!txtAddedAmount) return;
    engine::Ref<engine::Text> label = txtAddedAmount;
    float restY = txtPendingPosY;
    if (iconAddedAmount)
        UiTweens::DOFade(iconAddedAmount.get(), 0, kLabelSeconds).SetEase(engine::Ease::OutQuad);
    UiTweens::DOFade(txtAddedAmount.get(), 0, kLabelSeconds)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([label, restY] {
            if (!label) return;
            label->gameObject()->SetActive(false);
            if (auto* rect = engine::ui::GetRectTransform(label->gameObject()))
                rect->SetAnchoredPosition({rect->anchoredPosition().x, restY});
        });
}

void UiTopLeftSide::PopInMovingExp(float amount) {
    const int count = static_cast<int>(arrMovingExp.size());
    for (int i = 0; i < count; ++i) {
        engine::Transform* icon = arrMovingExp[i].get();
        if (!icon) continue;
        engine::Tweens::Kill(icon);
        const bool takesPart = static_cast<float>(i) < amount || amount >= static_cast<float>(count);
        engine::Transform* preset =
            i < static_cast<int>(arrPresetPos.size()) ? arrPresetPos[i].get() : nullptr;
        if (!takesPart || !preset) {
            icon->gameObject()->SetActive(false);
            continue;
        }
        icon->SetPosition(preset->position());
        icon->SetRotation(preset->rotation());
        icon->SetLocalScale({0, 0, 1});
        icon->gameObject()->SetActive(true);
        engine::DOScale(icon, 1.f, kIconPopSeconds + kIconStepSeconds * i).SetEase(engine::Ease::OutBack);
    }
}

void UiTopLeftSide::FlyExpIn() {
    PlaySound(SoundManager::GameSound::Stamp_Flying);
    const engine::Vector3 target = iconExp ? iconExp->position() : engine::Vector3::zero();
    for (size_t i = 0; i < arrMovingExp.size(); ++i) {
        engine::Transform* icon = arrMovingExp[i].get();
        if (!icon || !icon->gameObject()->activeSelf()) continue;
        engine::Tweens::Kill(icon);
        const float seconds = kIconPopSeconds + kIconStepSeconds * static_cast<float>(i);
        icon->SetLocalScale({1, 1, 1});
        engine::DOLocalRotate(icon, engine::Vector3::zero(), seconds).SetEase(engine::Ease::InQuad);
        engine::Ref<engine::Transform> flying(icon);
        engine::DOMove(icon, target, seconds).SetEase(engine::Ease::InQuad).OnComplete([flying] {
            if (flying) flying->gameObject()->SetActive(false);
            PlaySound(SoundManager::GameSound::Stamp_Acquired);
        });
    }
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
    if (numberOfLevelUp >= 1) {
        phase_ = Phase::FILLING;
        ToggleNoInteractPanel(true);
        fill_ = UiTweens::DOFillAmount(expFill.get(), 1, kFillSeconds).SetEase(engine::Ease::OutQuad);
        fill_.OnComplete([self] {
            if (self) self->OnLevelFilled();
        });
        return;
    }
    phase_ = Phase::LAST_FILL;
    fill_ = UiTweens::DOFillAmount(expFill.get(), FillOf(*c), kFillSeconds).SetEase(engine::Ease::OutQuad);
    fill_.OnComplete([self] {
        if (self) self->OnLastFillDone();
    });
    ToggleNoInteractPanel(false);
}

void UiTopLeftSide::OnLevelFilled() {
    PlayerLevelController* c = PlayerLevelController::Instance.get();
    expFill->fillAmount = 0;
    numberOfLevelUp -= 1;
    oldLevel += 1;
    if (txtLevelLeft) txtLevelLeft->text = fmt::format("{}", oldLevel + 1);
    std::vector<DataLevelReward> rewards;
    if (!c || !c->IsHaveRewards(oldLevel, rewards)) {
        FillExpBar(c);
        return;
    }
    if (!UiDisplayLevelReward) {
        // No window to show them in: the rewards are the player's all the same.
        LevelRewards::Grant(rewards);
        PlayerLevelDataManager::SetRewardReceived(oldLevel);
        FillExpBar(c);
        return;
    }
    phase_ = Phase::REWARD;
    UiDisplayLevelReward->Display(rewards);  // grants as it opens; its close goes on with FillExpBar
    PlayerLevelDataManager::SetRewardReceived(oldLevel);
}

// An award that joined during the last fill still has its levels or its experience to show.
void UiTopLeftSide::OnLastFillDone() {
    PlayerLevelController* c = PlayerLevelController::Instance.get();
    if (c && (numberOfLevelUp >= 1 || std::fabs(expFill->fillAmount - FillOf(*c)) > 1e-4f)) {
        FillExpBar(c);
        return;
    }
    DisappearLeftSide();
}

void UiTopLeftSide::DisappearLeftSide() {
    phase_ = Phase::LEAVING;
    engine::Ref<UiTopLeftSide> self(this);
    Slide(pendingPosX, kSlideSeconds, engine::Ease::InBack, [self] {
        if (!self) return;
        self->isAnimating = false;
        self->phase_ = Phase::REST;
    });
}

void UiTopLeftSide::Slide(float x, float seconds, engine::Ease ease, std::function<void()> done) {
    if (!leftSideHolder) {
        if (done) done();
        return;
    }
    slide_.Kill();
    slide_ = UiTweens::DOAnchorPosX(leftSideHolder.get(), x, seconds).SetEase(ease);
    if (done) slide_.OnComplete(std::move(done));
}

void UiTopLeftSide::ToggleNoInteractPanel(bool isOn) {
    if (noInteractPanel) noInteractPanel->SetActive(isOn);
}

void UiTopLeftSide::DelayedCall(float delayTime, std::function<void()> callback) {
    StartRoutine(CallAfter(delayTime, std::move(callback)));
}

engine::Routine UiTopLeftSide::CallAfter(float delayTime, std::function<void()> callback) {
    auto& wait = Yielders::Get(delayTime);
    co_await wait;
    if (callback) callback();
}
