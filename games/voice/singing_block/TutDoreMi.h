#pragma once
// The tap tutorial overlay of the first tap level: a finger taps a demo ball up, holds it, lets it
// drop, with a caption for each, over and over while the overlay shows.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"

class TutDoreMi : public engine::Behaviour {
public:
    static constexpr float kBallRest = -483.2f;  // the demo ball's anchored height at rest
    static constexpr int kBallRange = 500;       // it rises to a whole height in 0..499
    engine::Ref<engine::GameObject> objFinger1;  // pressing
    engine::Ref<engine::GameObject> objFinger2;  // lifted
    engine::Ref<engine::TweenAnimation> doVibra;
    engine::Ref<engine::Transform> pointBall;
    engine::Ref<engine::GameObject> fxTouch;
    engine::Ref<engine::Text> txtTut;

    void Init();
    void ChangeFinger(bool isOn);
    bool IsPressing() const { return objFinger1 && objFinger1->activeSelf(); }

private:
    engine::Routine DelayTut();
    void MoveBall(float y, float seconds);
};
