#pragma once
// One configured tween on its object, built from the fields when first needed (at Start, or at the first
// call). A screen plays it forward to open and backwards (or smoothly rewound) to close.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenAnimationKind {
    Move,       // world position
    LocalMove,  // local position
    Scale,      // local scale
    Rotate,     // world euler angles, from and to exactly as given (so 0 to 360 spins once)
    Fade,       // the alpha registered for the object in AlphaAccess
    Value,      // a number handed to onValue
};

class TweenAnimation : public Behaviour {
public:
    TweenAnimationKind kind = TweenAnimationKind::Move;
    Vector3 from, to;                  // Move, LocalMove, Scale, Rotate
    float fromValue = 0, toValue = 1;  // Fade, Value
    float duration = 1;
    float delay = 0;
    Ease ease = Tweens::DefaultEase();
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool unscaled = false;  // goes on while the game is paused (Time::timeScale 0)
    std::function<void(float)> onValue;
    // At the end of a forward play, and back at the start. A request for the end the tween already
    // stands at completes at once, so a screen waiting to close is never left hanging.
    std::function<void()> onForwardComplete;
    std::function<void()> onRewindComplete;

    void PlayForward();
    void PlayBackwards();
    void SmoothRewind();
    // Jumps to the start (the from values) and pauses.
    void Rewind();
    void Restart();
    void Play();
    void Pause();
    bool IsPlaying() const;
    // The tween itself (built on first use); its target is this component.
    Tween tween();

    void Start() override;
    void OnDestroy() override;

private:
    void EnsureTween();
    bool AtStart() const;
    void NotifyForward();
    void NotifyRewind();
    Tween tween_;
    float value_ = 0;
};

}  // namespace engine
