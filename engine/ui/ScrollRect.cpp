/*
 * Scrolls by changing the content's anchored position, within limits worked out from content and
 * view boxes held in the view's local space. Drag callbacks place the content straight from the
 * pointer; LateUpdate then springs or coasts it when no drag is on, measures a velocity during a
 * drag, and updates the bars and listeners if something changed. viewBounds_ and contentBounds_
 * are a shared cache that CalculateOffset reads without refreshing, so UpdateBounds must run first
 * and again after the content moves. Bars feed dragged values back through listeners that end in
 * SetNormalizedPosition.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void Put(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite, so an elasticity of 0 snaps back almost at once.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Passing the target from either side lands on it with no speed left.
    if ((target - current > 0) == (output > target)) {  // never overshoot
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// The resistance of an elastic overshoot: the further out, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the overshoot and stays below viewSize: 1000 out in a view of
    // 1000 gives (1 - 1 / 1.55) * 1000, about 355.
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize *
           (overStretching < 0 ? -1.f : 1.f);
}

// The share of the content in view, less what an elastic overshoot pulls away.
float ScrollbarSize(float viewSize, float contentSize, float offset) {
    if (contentSize <= 0) return 1;
    // A view of 800 over content of 2000 gives 0.4; an overshoot of 200 shrinks that to 0.3.
    return std::clamp((viewSize - std::fabs(offset)) / contentSize, 0.f, 1.f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return ui::GetRectTransform(gameObject());
}

// Takes the corners through canvas space into the view's space and boxes them, so rotated or
// scaled content still yields an axis-aligned extent.
ScrollRect::Bounds ScrollRect::GetBoundsOf(const RectTransform* rt) const {
    RectTransform* view = viewRect();
    Affine2 toView = view->LocalToCanvas();
    // A view scaled to zero has no inverse, so default bounds are returned.
    if (!toView.Invertible()) return {};
    Affine2 inverse = toView.Inverse();
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    // Seeded from a real corner; starting from zero would stretch the box to the view's pivot.
    Bounds b{inverse.Apply(corners[0]), inverse.Apply(corners[0])};
    for (auto& c : corners) {
        Vector2 p = inverse.Apply(c);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    UISystem::ResolveLayout(c);
    Bounds b = GetBoundsOf(c);
    // Content smaller than the view counts as view-sized, growing from the content's pivot.
    Vector2 size = b.size(), centre = b.center(), pivot = c->pivot(), viewSize = viewBounds_.size();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view 1000 high, content 400 high and pivot y 1, the excess is 600 and the centre
        // drops by 300. The top edge stays put and the added space lies below. A pivot of 0.5 adds
        // half on either side.
        float excess = Get(viewSize, axis) - Get(size, axis);
        if (excess > 0) {
            Put(centre, axis, Get(centre, axis) - excess * (Get(pivot, axis) - 0.5f));
            Put(size, axis, Get(viewSize, axis));
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    // The cached bounds describe the content where it is now, so delta must be relative to its
    // current position.
    Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal) {
        float maxOffset = viewBounds_.max.x - max.x, minOffset = viewBounds_.min.x - min.x;
        // A gap at the left means the content must move left: view 0..1000 with content 50..2050
        // gives -50. Both gaps can't be open together, because UpdateBounds makes the content at
        // least view-sized. The tolerance lets rounding errors count as at rest.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        float maxOffset = viewBounds_.max.y - max.y, minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 current = c->anchoredPosition();
    // A switched-off axis keeps its current coordinate, whatever the caller computed for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

// ---------------- dragging ----------------

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
    if (data.button != 0) return;
    // Stops coasting before the drag proper begins. An overshoot can still spring back, as
    // dragging_ is not set yet.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (data.button != 0 || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // If the pointer can't be mapped into the view, the drag does not start and later OnDrag calls
    // are ignored.
    if (!viewRect()->ScreenPointToLocal(data.position, pointerStartLocal_)) return;
    // Start position and start pointer belong together: OnDrag measures from this pair, so small
    // errors don't add up from event to event.
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || data.button != 0 || !isActiveAndEnabled() || !content) return;
    Vector2 local;
    if (!viewRect()->ScreenPointToLocal(data.position, local)) return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The wanted position is absolute, while CalculateOffset needs the step from where the content
    // is now.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This brings the position fully back to the limit, which is the final answer for Clamped.
    // Elastic then gives part of the overshoot back: an offset of -1000 in a view 1000 wide leaves
    // the content about 355 past its limit.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != 0) return;
    dragging_ = false;
}

void ScrollRect::OnEnable() {
    // The next LateUpdate takes a fresh baseline, so a move made while disabled neither notifies
    // nor counts as drag speed.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

// ---------------- per frame ----------------

void ScrollRect::UpdateMovement(float dt) {
    // Relies on LateUpdate having checked that content is set, refreshed the bounds and ruled out
    // a dt of zero.
    RectTransform* c = content.get();
    Vector2 offset = CalculateOffset({});
    if (dragging_ || (offset == Vector2{} && velocity_ == Vector2{})) return;
    Vector2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float v = Get(velocity_, axis);
        // The axes are handled apart, so one can spring back while the other coasts. The spring
        // takes over the coasting velocity, which keeps the turn at the edge smooth.
        if (movementType == MovementType::Elastic && Get(offset, axis) != 0) {
            float current = Get(position, axis);
            Put(position, axis, SmoothDamp(current, current + Get(offset, axis), v, elasticity, dt));
            if (std::fabs(v) < 1) v = 0;
        } else if (inertia) {
            // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000
            // falls to 135 after one second however many frames that took. Below 1 unit per second
            // it is cut to zero, as decay alone would go on creeping.
            v *= std::pow(decelerationRate, dt);
            if (std::fabs(v) < 1) v = 0;
            Put(position, axis, Get(position, axis) + v * dt);
        } else {
            v = 0;
        }
        Put(velocity_, axis, v);
    }
    // The step is measured from the content's position before this frame's movement, which is what
    // the cached bounds still describe.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    // Done first, so a bar assigned since the last frame is connected before the values are pushed
    // out.
    BindScrollbars();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime;
    if (dt > 0) UpdateMovement(dt);
    if (dragging_ && dt > 0 && hasPrev_) {  // tracked even without inertia: page snapping reads it
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in a share of the new speed to smooth out uneven pointer input: about a sixth at
        // 60 frames per second, and all of it once a frame lasts 0.1 s or longer.
        velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.f, dt * 10));
    }
    if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        // The first pass after enabling sets up the bars and the baseline but raises no event.
        bool notify = hasPrev_;
        UpdateScrollbars(CalculateOffset({}));
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        hasPrev_ = true;
        // Invoked after the state is recorded, so a move made by a listener shows up as a change
        // next frame.
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

// ---------------- normalised position ----------------

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    float contentSize = Get(contentBounds_.size(), axis), viewSize = Get(viewBounds_.size(), axis);
    float contentMin = Get(contentBounds_.min, axis), viewMin = Get(viewBounds_.min, axis);
    // With nothing to scroll the division below would be by about zero, so the answer is one end
    // or the other.
    if (contentSize <= viewSize + 0.001f) return viewMin > contentMin ? 1.f : 0.f;
    // View minimum 0, content minimum -300 and sizes 1000 and 2000 give 300 / 1000 = 0.3. It isn't
    // clamped, so an overshoot reads below 0 or above 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
    // Inverts NormalizedPosition: 0.3 with 1000 hidden wants the content's minimum at -300. The
    // anchored position then shifts by the difference from the present minimum. The horizontal and
    // vertical switches are not consulted here.
    float contentMinWanted = Get(viewBounds_.min, axis) - value * hidden;
    Vector2 position = c->anchoredPosition();
    float moved = Get(position, axis) + contentMinWanted - Get(contentBounds_.min, axis);
    if (std::fabs(Get(position, axis) - moved) > 0.01f) {
        Put(position, axis, moved);
        c->SetAnchoredPosition(position);
        // Without this, leftover coasting would carry the content away from the position just set.
        Put(velocity_, axis, 0);
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(0, value.x);
    // Reads bounds and position afresh, so it builds on the horizontal move.
    SetNormalizedPosition(1, value.y);
}
float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition(0, value);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition(1, value);
}

float ScrollRect::verticalScrollbarSize() {
    UpdateBounds();
    return ScrollbarSize(viewBounds_.size().y, contentBounds_.size().y, CalculateOffset({}).y);
}

float ScrollRect::horizontalScrollbarSize() {
    UpdateBounds();
    return ScrollbarSize(viewBounds_.size().x, contentBounds_.size().x, CalculateOffset({}).x);
}

// ---------------- scroll bars ----------------

void ScrollRect::BindScrollbars() {
    // Comparing with the bound bar lets the public field be reassigned at any time. The old bar's
    // listener is removed first, or that bar would go on moving this content.
    if (horizontalScrollbar.get() != boundHorizontal_.get()) {
        if (Scrollbar* old = boundHorizontal_.get()) old->onValueChanged.RemoveListener(horizontalListener_);
        boundHorizontal_ = horizontalScrollbar;
        if (Scrollbar* bar = boundHorizontal_.get())
            horizontalListener_ = bar->onValueChanged.AddListener(
                this, [this](float v) { SetHorizontalNormalizedPosition(v); });
    }
    if (verticalScrollbar.get() != boundVertical_.get()) {
        if (Scrollbar* old = boundVertical_.get()) old->onValueChanged.RemoveListener(verticalListener_);
        boundVertical_ = verticalScrollbar;
        if (Scrollbar* bar = boundVertical_.get())
            verticalListener_ =
                bar->onValueChanged.AddListener(this, [this](float v) { SetVerticalNormalizedPosition(v); });
    }
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* bar = horizontalScrollbar.get()) {
        bar->SetSize(ScrollbarSize(viewBounds_.size().x, contentBounds_.size().x, offset.x));
        // Written silently because the bar clamps to 0..1: a notifying write would send the
        // clamped value back through the listener, pull overshooting content to its edge and clear
        // its velocity.
        bar->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* bar = verticalScrollbar.get()) {
        bar->SetSize(ScrollbarSize(viewBounds_.size().y, contentBounds_.size().y, offset.y));
        bar->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

}  // namespace engine
