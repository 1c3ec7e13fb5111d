#pragma once
// The bookkeeping between a transform and the Box2D body that stands for it: the pose last given to or
// taken from the world, and a move that code made since the last step.
#include <cstdint>

#include "engine/core/Math.h"

class b2Body;

namespace engine::detail {

struct PoseSync {
    b2Body* body = nullptr;
    uint32_t worldGeneration = 0;
    Vector2 position;    // the pose the world last had from or gave to the transform
    float angle = 0;     // radians
    uint64_t stamp = 0;  // the transform chain's versions when that pose was read or written
    // A non-dynamic body moved by code: it travels from `fromPosition` to the pose above in the next
    // step, as a kinematic body with the velocity that gets it there, so it carries and pushes.
    bool pendingMove = false;
    bool movedLastStep = false;
    Vector2 fromPosition;
    float fromAngle = 0;
};

}  // namespace engine::detail
