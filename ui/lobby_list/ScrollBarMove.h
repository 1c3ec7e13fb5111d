#pragma once
// The lobby list's scroll indicator: it slides in as soon as the list moves and slides out again 1 s
// after the list has come to rest.
#include "engine/core/GameObject.h"

class ScrollBarMove : public engine::Behaviour {
public:
    static constexpr float kInX = -55, kOutX = 55;  // local x of the indicator, slid in and out
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRestSeconds = 1;
    static constexpr float kMoveThreshold = 0.001f;

    engine::Ref<engine::Transform> pointMove;       // the indicator, which slides
    engine::Ref<engine::Transform> pointCheckMove;  // watched for movement: the list's content
    engine::Vector3 previousPosition;
    float timeCheckBack = 0;
    bool isInBack = false;  // slid in

    // Records where the watched point starts; the list calls it when it is created.
    void Init();
    void Update() override;

private:
    void SlideTo(float x);
};
