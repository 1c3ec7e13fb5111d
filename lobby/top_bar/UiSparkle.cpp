/*
 * Plays a one-shot grow-and-fade on its own object and hides the object when it ends. Play starts
 * through Stop, so a repeat restarts the burst from the small size.
 */
#include "lobby/top_bar/UiSparkle.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

void UiSparkle::Play() {
    Stop();
    gameObject()->SetActive(true);
    transform()->SetLocalScale({fromScale, fromScale, 1});
    burst_ = engine::Tweens::NewSequence();
    burst_.SetTarget(this);
    burst_.Append(engine::DOScale(transform(), toScale, duration).SetEase(engine::Ease::OutQuad));
    if (auto* image = GetComponent<engine::Image>()) {
        // The last burst may have left the alpha at 0, so it is restored before the fade.
        image->color.a = 1;
        burst_.Join(engine::DOFade(image, 0, duration).SetEase(engine::Ease::InQuad));
    }
    engine::Ref<UiSparkle> self(this);
    burst_.OnComplete([self] {
        if (self) self->gameObject()->SetActive(false);
    });
}

void UiSparkle::Stop() {
    burst_.Kill();
    gameObject()->SetActive(false);
}
