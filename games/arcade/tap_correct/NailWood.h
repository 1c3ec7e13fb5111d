#pragma once
// One target of the tap-correct family (a board with its nail, a button for the needle, a cookie ...),
// copied from its template for every new target.
#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"

class NailWood : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pointNail;        // the mark shown when struck; the drill drives it down
    engine::Ref<engine::GameObject> objFakeSelect;   // the hint, shown until the scene's first challenge win
    engine::Ref<engine::TweenAnimation> actionMove;  // the target's own reaction to a strike

    void PlayActionMove();
};
