#pragma once
// On a screen taller than 1.86 times its width the block puzzle's canvas is to scale by its width
// alone (a match of 0), so its sides are never cut off. Our canvases already fit the whole reference
// screen into a 9:16 letterbox, so the match is kept here for the screens that read it.
// iPhoneNotchSupport marks the screens laid out round a notch; it does nothing.
#include "engine/core/GameObject.h"

class CanvasScaleSetter : public engine::Behaviour {
public:
    static constexpr float kTallAspect = 1.86f;
    float matchWidthOrHeight = 1;  // 0 width only, 1 height only
    void Start() override;
};

class iPhoneNotchSupport : public engine::Behaviour {};
