#pragma once
// A short burst on a UI image: it grows and fades out, then hides. The art-free stand-in for the
// particle effects of the top bar (the avatar's sparkle) and the reward window.
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class UiSparkle : public engine::Behaviour {
public:
    float duration = 0.5f;
    float fromScale = 0.6f, toScale = 1.5f;

    void Play();
    void Stop();
    bool IsPlaying() const { return burst_.IsActive(); }

private:
    engine::Sequence burst_;
};
