/*
 * Runs the lose screen's two timed offers. Opening it starts a ring that fills while revive can be
 * chosen, and a routine that fades the retry text in after a delay and then enables its button. A
 * click on revive asks for a rewarded video, and its reward closes the screen before reviving.
 * Retry only closes the screen.
 */
#include "ui/framework/UiLose.h"

#include "core/game_manager/GameManager.h"
#include "engine/tween/UiTweens.h"
#include "ui/UiBuild.h"

void UiLose::Start() {
    if (bound_) return;
    bound_ = true;
    UiBuild::OnClick(btnRetry, this, &UiLose::OnClickRetry);
    UiBuild::OnClick(btnSkipLevel, this, &UiLose::OnClickRevive);
}

void UiLose::Show(bool _isShown, bool isShowAni) {
    UICanvas::Show(_isShown, isShowAni);
    if (!_isShown) return;
    if (tween.IsActive()) tween.Kill();
    if (btnRetry) btnRetry->SetInteractable(false);
    if (txtRetry) {
        // A fade left from an earlier opening would enable retry at its end, before this opening's
        // delay is over.
        engine::Tweens::Kill(txtRetry.get());
        txtRetry->color = {1, 1, 1, 0};
    }
    // Stopped for the same reason: an old routine still waiting would start its fade early.
    pendingRetry_.Stop();
    pendingRetry_ = StartRoutine(RetryAfterDelay());
    if (btnSkipLevel) btnSkipLevel->gameObject()->SetActive(true);
    if (imgSkipLevelBg) {
        imgSkipLevelBg->fillAmount = 0;
        engine::Ref<engine::Button> offer = btnSkipLevel;
        tween = engine::DOFillAmount(imgSkipLevelBg.get(), 1, kReviveSeconds)
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([offer] {
                        // When the ring is full the offer ends and the button goes.
                        if (offer) offer->gameObject()->SetActive(false);
                    });
    }
}

engine::Routine UiLose::RetryAfterDelay() {
    auto wait = engine::WaitForSeconds(kRetryDelay);
    co_await wait;
    engine::Ref<engine::Button> retry = btnRetry;
    // With no text to fade, retry is enabled right after the delay.
    if (!txtRetry) {
        if (retry) retry->SetInteractable(true);
        co_return;
    }
    engine::DOFade(txtRetry.get(), kRetryAlpha, kRetryFadeSeconds).OnComplete([retry] {
        if (retry) retry->SetInteractable(true);
    });
}

bool UiLose::RingFull() const {
    // A missing ring counts as full, so revive clicks are then ignored.
    return !imgSkipLevelBg || imgSkipLevelBg->fillAmount >= 1;
}

void UiLose::OnClickRetry() {
    GoldScreens::PlayClick();
    Show(false, true);
}

void UiLose::OnClickRevive() {
    if (RingFull() || !btnSkipLevel || !btnSkipLevel->gameObject()->activeSelf()) return;
    GoldScreens::PlayClick();
    engine::Ref<UiLose> self(this);
    auto onRewarded = [self] {
        // Nothing happens if the screen was closed or destroyed while the video played.
        if (!self || !self->IsShow()) return;
        self->Invoke(kReviveDelay, [self] {
            // Checked again because the screen can be destroyed during the delay.
            if (!self) return;
            self->Show(false, true);
            if (self->revive)
                self->revive();
            else if (GameManager* game = GameManager::Instance.get())
                game->Revive();
        });
    };
    if (showAdsReward)
        showAdsReward(onRewarded, kPlacement);
    else
        GoldScreens::ShowAdsRewardWithDialogs(onRewarded, kPlacement);
}
