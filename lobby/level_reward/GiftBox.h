#pragma once
// The gift of the level reward window, played by animation name on one track as a skeletal graphic
// would be: "idle" wobbles in a loop; "open" shakes the box, swells it and lets it vanish at 0.78 s,
// the moment the rewards come out. Our art-free stand-in for the authored gift animation.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class GiftBox : public engine::Behaviour {
public:
    static inline const std::string kIdle = "idle";
    static inline const std::string kOpen = "open";
    static constexpr float kOpenSeconds = 0.78f;

    // Replaces what track 0 plays; an unknown name leaves the box still.
    void SetAnimation(const std::string& animationName, bool isLoop);
    const std::string& CurrentAnimation() const { return current_; }
    bool IsLooping() const { return isLoop_; }

private:
    void Reset();
    std::string current_;
    bool isLoop_ = false;
    engine::Sequence playing_;
};
