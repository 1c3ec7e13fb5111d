/*
 * Plays the gift's two animations as tween sequences on the box's own transform and images, each
 * start going through Reset.
 */
#include "lobby/level_reward/GiftBox.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

// The old sequence dies first, or it could overwrite the restored scale, rotation and alpha.
void GiftBox::Reset() {
    playing_.Kill();
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalEulerAngles({0, 0, 0});
    for (auto* image : gameObject()->GetComponentsInChildren<engine::Image>(true)) image->color.a = 1;
}

void GiftBox::SetAnimation(const std::string& animationName, bool isLoop) {
    Reset();
    current_ = animationName;
    isLoop_ = isLoop;
    playing_ = engine::Tweens::NewSequence();
    playing_.SetTarget(this);
    engine::Transform* box = transform();
    if (animationName == kIdle) {
        playing_.Append(engine::DOScale(box, {1.05f, 0.95f, 1}, 0.4f).SetEase(engine::Ease::InOutSine))
            .Append(engine::DOScale(box, {1, 1, 1}, 0.4f).SetEase(engine::Ease::InOutSine));
    } else if (animationName == kOpen) {
        // The shake takes 0.45 s and the swelling the remaining 0.33 s, so the fade inserted at
        // 0.78 s starts as the swelling ends.
        playing_.Append(engine::DOPunchRotation(box, {0, 0, 14}, 0.45f, 8))
            .Append(engine::DOScale(box, 1.3f, kOpenSeconds - 0.45f).SetEase(engine::Ease::OutBack));
        const float fade = 0.2f;
        for (auto* image : gameObject()->GetComponentsInChildren<engine::Image>(true))
            playing_.Insert(kOpenSeconds, engine::DOFade(image, 0, fade));
    }
    if (isLoop) playing_.SetLoops(-1);
}
