/*
 * Combines an element's colour with its state tint and group alpha, and tests pointer hits in the
 * element's own space.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/FrameChanges.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return ui::GetRectTransform(gameObject());
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>(true);
}

Color Graphic::DrawColor(const UIDrawContext& ctx) const {
    Color c = color * stateTint_;
    c.a *= ctx.alpha;
    return c;
}

// The point is taken back into local space, so a rotated element is tested against its own rect; a
// map without an inverse hits nothing.
bool Graphic::HitTest(Vector2 canvasPoint, const Affine2& toCanvas) const {
    RectTransform* rt = rectTransform();
    if (!rt || !toCanvas.Invertible()) return false;
    return rt->rect().Contains(toCanvas.Inverse().Apply(canvasPoint));
}

void Graphic::SetStateTint(Color tint) {
    if (tint == stateTint_) return;
    stateTint_ = tint;
    FrameChanges::Note();
}

}  // namespace engine
