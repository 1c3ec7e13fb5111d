/*
 * Runs an endless demonstration in which a ball rises while a finger taps, stays up while the
 * finger holds, and falls on release. Init resets the overlay and starts the DelayTut routine,
 * which drives the finger, caption, vibration and ball by timed waits.
 */
#include "games/voice/singing_block/TutDoreMi.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"

// Can be called again at any time: the old routine never ends by itself, so it is stopped first,
// or two loops would fight over the same objects.
void TutDoreMi::Init() {
    StopAllRoutines();
    ChangeFinger(false);
    if (doVibra) doVibra->Pause();
    if (pointBall) {
        // A move still running would overwrite the rest position set next.
        engine::Tweens::Kill(pointBall.get());
        if (auto* rect = dynamic_cast<engine::RectTransform*>(pointBall.get())) rect->SetAnchoredPosition({0, kBallRest});
    }
    StartRoutine(DelayTut());
}

void TutDoreMi::ChangeFinger(bool isOn) {
    if (objFinger1) objFinger1->SetActive(isOn);
    if (objFinger2) objFinger2->SetActive(!isOn);
    if (isOn && fxTouch) {
        // Switching the effect off and on again makes it start afresh on each press, even if it
        // was still active.
        fxTouch->SetActive(false);
        fxTouch->SetActive(true);
    }
}

void TutDoreMi::MoveBall(float y, float seconds) {
    // SetTarget ties the tween to the ball, which is what lets Init's Kill find it.
    if (pointBall) engine::DOLocalMove(pointBall.get(), {0, y, 0}, seconds).SetTarget(pointBall.get());
}

engine::Routine TutDoreMi::DelayTut() {
    for (;;) {
        if (txtTut) txtTut->text = "TAP TO BRING UP";
        co_await engine::WaitForSeconds(0.5f);
        // The rise takes 2 s, as long as the tapping below: 0.2 s plus nine steps of 0.2 s.
        MoveBall(static_cast<float>(engine::Random::Range(0, kBallRange)), 2);
        ChangeFinger(true);
        co_await engine::WaitForSeconds(0.2f);
        for (int i = 0; i < 9; ++i) {
            // Odd steps press and even ones lift, so the loop ends lifted at i = 8 and the hold
            // starts with a visible press.
            ChangeFinger(i % 2 == 1);
            co_await engine::WaitForSeconds(0.2f);
        }
        if (txtTut) txtTut->text = "HOLD TO KEEP HEIGHT";
        ChangeFinger(true);
        if (doVibra) doVibra->Restart();
        co_await engine::WaitForSeconds(2);
        ChangeFinger(false);
        if (txtTut) txtTut->text = "RELEASE TO DROP";
        co_await engine::WaitForSeconds(0.4f);
        if (doVibra) doVibra->Pause();
        MoveBall(kBallRest, 0.5f);
        co_await engine::WaitForSeconds(2);
    }
}
