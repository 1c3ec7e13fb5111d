/*
 * Switches the round's panels and labels and builds the looping hint of a sliding hand and a
 * filling arrow. The panel setters skip a widget that is not set. The hint's loop is one tween
 * sequence, put together by Build on the first Start or the first switch-on, whichever comes
 * first, with isStart keeping the other from building again. ToggleTutorial then restarts or
 * rewinds that same sequence.
 */
#include "games/puzzles/toilet_picking/ToiletRoundUi.h"

#include "core/helpers/PavlekStringHelper.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"

namespace ToiletPicking {

void UiIngame::DisplayTimer(float seconds) {
    if (txtTimer) txtTimer->text = PavlekStringHelper::UpdateTimerDisplay(seconds);
}

void UiIngame::DisplayLevel(const std::string& text) {
    if (txtLevel) txtLevel->text = text;
}

void UiIngame::ToggleTimer(bool isOn) {
    if (timerHolder) timerHolder->SetActive(isOn);
}

void UiIngame::ToggleBooster(bool isOn) {
    if (boosterHolder) boosterHolder->SetActive(isOn);
}

// The panel is told to hide before onPlay runs, so the level's start code finds it already
// closing; without a handler the click just hides it.
void UiLobby::OnClickBtnPlay() {
    Show(false, false);
    if (onPlay) onPlay();
}

}  // namespace ToiletPicking

namespace {
constexpr float kHandScale = 1.2f;

// The hand's pieces share one alpha.
engine::Tween HandAlpha(ToiletTutorial& tutorial, float alpha, float duration) {
    engine::Transform* hand = tutorial.imgHand ? tutorial.imgHand->transform()->parent() : nullptr;
    // The start value is read from imgHand alone, while each step writes to all the sprites under
    // its parent, inactive ones included, so the pieces cannot drift apart.
    return engine::Tweens::To<float>(
        tutorial.imgHand.get(), [&tutorial] { return tutorial.imgHand ? tutorial.imgHand->color.a : 0.f; },
        [hand](float a) {
            if (!hand) return;
            for (auto* sprite : hand->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
                sprite->color.a = a;
        },
        alpha, duration);
}

engine::Tween ArrowAlpha(ToiletTutorial& tutorial, float alpha, float duration) {
    engine::SpriteRenderer* arrow = tutorial.imgArrow.get();
    engine::Transform* parent = arrow ? arrow->transform()->parent() : nullptr;
    return engine::Tweens::To<float>(
        arrow, [arrow] { return arrow ? arrow->color.a : 0.f; },
        [parent](float a) {
            if (!parent) return;
            for (auto* sprite : parent->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
                sprite->color.a = a;
        },
        alpha, duration);
}

engine::Tween ArrowFill(ToiletTutorial& tutorial, float fill, float duration) {
    engine::Transform* shaft = tutorial.arrowFill.get();
    return engine::Tweens::To<float>(
        shaft, [shaft] { return shaft ? shaft->localScale().x : 0.f; },
        [shaft](float x) {
            // A fill of 0 is held at 0.001, the value the loop's reset also writes, so the shaft's
            // x scale never becomes zero.
            if (shaft) shaft->SetLocalScale({std::max(x, 0.001f), 1, 1});
        },
        fill, duration);
}
}  // namespace

void ToiletTutorial::Start() {
    if (!isStart) Build();
}

void ToiletTutorial::Build() {
    isStart = true;
    engine::Transform* hand = imgHand ? imgHand->transform()->parent() : nullptr;
    if (!hand) return;
    // Read before any tween has moved the hand: each loop's reset returns to this place, not to
    // where the last slide ended.
    handStart_ = hand->localPosition();
    sequenceTut = engine::Tweens::NewSequence();
    sequenceTut.SetTarget(this);
    engine::Ref<ToiletTutorial> self(this);
    // Each loop starts from the same look: the arrow empty and opaque, the hand clear and large, home.
    sequenceTut.AppendCallback([self, hand] {
        if (!self) return;
        hand->SetLocalPosition(self->handStart_);
        hand->SetLocalScale({kHandScale, kHandScale, 1});
        if (self->arrowFill) self->arrowFill->SetLocalScale({0.001f, 1, 1});
        for (auto* sprite : hand->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->color.a = 0;
        if (self->imgArrow)
            for (auto* sprite : self->imgArrow->transform()
                                    ->parent()
                                    ->gameObject()
                                    ->GetComponentsInChildren<engine::SpriteRenderer>(true))
                sprite->color = {1, 1, 1, 1};
    });
    // Append adds a step and Join runs beside it. The joined fades are shorter than their steps
    // and the fill is as long as the slide, so one loop lasts 0.4 + 1 + 0.4 + 0.3 = 2.1 s.
    sequenceTut.Append(engine::DOScale(hand, {1, 1, 1}, 0.4f).SetEase(engine::Ease::OutQuad));
    sequenceTut.Join(HandAlpha(*this, 1, 0.3f));
    sequenceTut.Append(engine::DOLocalMove(hand, targetHandPos, 1.f).SetEase(engine::Ease::OutQuad));
    sequenceTut.Join(ArrowFill(*this, 1, 1.f));
    sequenceTut.Append(engine::DOScale(hand, {kHandScale, kHandScale, 1}, 0.4f));
    sequenceTut.Join(HandAlpha(*this, 0, 0.2f));
    sequenceTut.Join(ArrowAlpha(*this, 0, 0.2f));
    sequenceTut.AppendInterval(0.3f);
    sequenceTut.SetLoops(-1);
    // The sequence has to survive being put away, because a later switch-on restarts it instead of
    // building a new one.
    sequenceTut.SetAutoKill(false);
}

void ToiletTutorial::ToggleTutorial(bool isOn) {
    if (isOn) {
        gameObject()->SetActive(true);
        if (!isStart) Build();
        sequenceTut.Restart();
        sequenceTut.Play();
        return;
    }
    // Rewinding comes before the pause and the hiding, so the hint is not left stopped halfway
    // through a slide.
    sequenceTut.Rewind();
    sequenceTut.Pause();
    gameObject()->SetActive(false);
}
