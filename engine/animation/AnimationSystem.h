#pragma once
// The frame phase where skeletons and animators evaluate: after routines and tweens, before
// LateUpdate, so LateUpdate sees this frame's poses. Components join while enabled.
#include "engine/core/GameObject.h"

namespace engine {

class IAnimated {
public:
    virtual ~IAnimated() = default;
    virtual void EvaluateAnimation() = 0;
};

namespace animation_system {
// `owner` is the component itself: a destroyed one is dropped, never called.
void Join(Behaviour* owner, IAnimated* animated);
void Leave(const IAnimated* animated);
}  // namespace animation_system

}  // namespace engine
