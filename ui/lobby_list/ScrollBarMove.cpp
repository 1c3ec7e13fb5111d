/*
 * Compares the watched point's position with the last frame's, slides the indicator in on a change
 * and out after a rest. Each moving frame restarts the countdown, while isInBack lets a slide
 * start only when the side changes.
 */
#include "ui/lobby_list/ScrollBarMove.h"

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

void ScrollBarMove::Init() {
    if (pointCheckMove) previousPosition = pointCheckMove->position();
}

void ScrollBarMove::Update() {
    if (!pointMove) return;
    timeCheckBack -= static_cast<float>(engine::Time::deltaTime);
    // With nothing to watch, the position equals the last one and counts as rest.
    const engine::Vector3 position = pointCheckMove ? pointCheckMove->position() : previousPosition;
    if ((position - previousPosition).Length() > kMoveThreshold) {
        if (!isInBack) {
            SlideTo(kInX);
            isInBack = true;
        }
        timeCheckBack = kRestSeconds;
    } else if (timeCheckBack < 0 && isInBack) {
        SlideTo(kOutX);
        isInBack = false;
    }
    previousPosition = position;
}

void ScrollBarMove::SlideTo(float x) {
    engine::Transform* indicator = pointMove.get();
    // A slide still running would fight the new one over x, so it is killed first.
    engine::Tweens::Kill(indicator);
    engine::Tweens::To<float>(
        indicator, [indicator] { return indicator->localPosition().x; },
        [indicator](float value) {
            engine::Vector3 local = indicator->localPosition();
            local.x = value;
            indicator->SetLocalPosition(local);
        },
        x, kSlideSeconds);
}
