/*
 * Turns a value and a size into anchors for the handle inside its parent rect, and turns a drag
 * back into a value. Changes to value_ go through Set, which clamps, moves the handle and then
 * notifies if asked. LateUpdate applies the anchors again, so a new direction or handleRect
 * assigned from outside shows up as well.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Put(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// A point of one rect's space in another's (both in the same canvas).
Vector2 ToSpace(const RectTransform* from, Vector2 p, const RectTransform* to) {
    Affine2 toCanvas = to->LocalToCanvas();
    if (!toCanvas.Invertible()) return {};
    return toCanvas.Inverse().Apply(from->LocalToCanvas().Apply(p));
}
}  // namespace

void Scrollbar::SetValue(float value) {
    Set(value, true);
}
void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::Set(float value, bool notify) {
    value = std::clamp(value, 0.f, 1.f);
    // An unchanged value ends here, so a listener that sets the same value again causes no endless
    // loop.
    if (value == value_) return;
    value_ = value;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.f, 1.f);
    UpdateVisuals();
}

void Scrollbar::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

RectTransform* Scrollbar::Container() const {
    RectTransform* handle = handleRect.get();
    if (handle)
        if (auto* parent = dynamic_cast<RectTransform*>(handle->parent())) return parent;
    return ui::GetRectTransform(gameObject());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    // The handle travels over what its size leaves free: value 0.25 and size 0.2 span 0.2 to 0.4,
    // or 0.6 to 0.8 when reversed.
    float min = value_ * (1 - size_);
    if (reversed()) min = 1 - min - size_;
    Vector2 anchorMin = handle->anchorMin(), anchorMax = handle->anchorMax();
    Put(anchorMin, axis(), min);
    Put(anchorMax, axis(), min + size_);
    handle->SetAnchors(anchorMin, anchorMax);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& /*data*/) {}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    grabOffset_ = {};
    RectTransform* container = Container();
    RectTransform* handle = handleRect.get();
    if (!container || !handle || data.button != 0 || !IsInteractable()) return;
    Vector2 local;
    // Uses the press point, since the pointer may have moved on before the drag begins.
    if (!container->ScreenPointToLocal(data.pressPosition, local)) return;
    // Grabbing the handle keeps the grab point under the finger; elsewhere the handle centres on it.
    if (handle->ContainsScreenPoint(data.pressPosition))
        grabOffset_ = local - ToSpace(handle, handle->rect().center(), container);
}

void Scrollbar::OnDrag(PointerEventData& data) {
    RectTransform* container = Container();
    RectTransform* handle = handleRect.get();
    if (!container || !handle || data.button != 0 || !IsInteractable()) return;
    Vector2 local;
    if (!container->ScreenPointToLocal(data.position, local)) return;
    Rect area = container->rect();
    float length = axis() == 0 ? area.width : area.height;
    float remaining = length * (1 - size_);
    // A handle that fills the bar has no travel, and the division below would fail.
    if (remaining <= 0) return;
    float handleLength = length * size_;
    // In a bar of 500 with size 0.2, the handle is 100 long and has 400 to travel. A pointer 250
    // from the start puts its near edge at 200, so v is 0.5. Beyond the ends, SetValue clamps.
    float corner = Get(local - grabOffset_, axis()) - (axis() == 0 ? area.x : area.y) - handleLength / 2;
    float v = corner / remaining;
    SetValue(reversed() ? 1 - v : v);
}

}  // namespace engine
