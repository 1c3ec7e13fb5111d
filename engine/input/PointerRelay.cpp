#include "engine/input/PointerRelay.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void PointerRelay::Awake() {
    color = Color::clear();
    ui::StretchToParent(rectTransform());
}

// The whole screen, letterbox bars included.
bool PointerRelay::HitTest(Vector2 /*canvasPoint*/, const Affine2& /*toCanvas*/) const {
    return true;
}

}  // namespace engine
