#pragma once
// Clips the drawing and the hit testing of its object and everything below it to its rectangle
// (the screen-aligned bounds of the rectangle when it is rotated).
#include "engine/core/GameObject.h"

namespace engine {

class RectMask2D : public Behaviour {
public:
    RectMask2D() { MarkKind(ComponentKind::RectMask2D); }
};

}  // namespace engine
