/*
 * Computes rects from anchors, pivot, size delta and the nearest RectTransform above, and keeps
 * localPosition equal to the anchor reference point plus the anchored position. Setters push
 * changes downwards: they mark cached rects stale, then rewrite local positions here and below
 * where these depend on the change. OnTransformChanged works the other way and turns outside moves
 * and reparenting into anchored positions. Rects are computed on demand and cached against one
 * shared epoch, so the epoch must be bumped before a sync reads them.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"

namespace engine {

namespace {
float AxisValue(Vector2 v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}
void SetAxis(Vector2& v, RectTransform::Axis axis, float value) {
    (axis == RectTransform::Axis::Horizontal ? v.x : v.y) = value;
}
}  // namespace

// ---- fields ----

void RectTransform::SetAnchorMin(Vector2 value) {
    SetAnchors(value, anchorMax_);
}
void RectTransform::SetAnchorMax(Vector2 value) {
    SetAnchors(anchorMin_, value);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Leaving early matters beyond this object, since each bump of the epoch makes every cached
    // rect stale.
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    RectsChanged();
    SyncLocalPosition();
    SyncDescendants();
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == pivot_) return;
    pivot_ = value;
    // A new pivot leaves the size alone but moves the rect's origin, and the children's reference
    // points are measured from that origin.
    RectsChanged();
    SyncLocalPosition();
    SyncDescendants();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value == anchoredPosition_) return;
    anchoredPosition_ = value;
    // No epoch bump and no descent: the position is not part of rect(), and children are placed
    // relative to this transform.
    SyncLocalPosition();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == sizeDelta_) return;
    sizeDelta_ = value;
    // The object's own local position stays valid, because its reference point depends on the
    // parent's rect, the anchors and the pivot but not on its size.
    RectsChanged();
    SyncDescendants();
}

Vector2 RectTransform::offsetMin() const {
    // The lower-left corner measured from the lower-left anchor. The stretched part of the size
    // cancels out, so only the size delta appears.
    return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Moves the lower-left corner and keeps the upper-right one. On one axis with pivot 0.5, size
    // 100 and position 0, changing the offset from -50 to -30 gives shift 20, size 80 and position
    // 10, so the other edge stays at 50. Both results are computed before either setter changes
    // the fields.
    Vector2 shift = value - offsetMin();
    Vector2 newSize = sizeDelta_ - shift;
    Vector2 newPos = anchoredPosition_ + Vector2::Scale(shift, Vector2::one() - pivot_);
    SetSizeDelta(newSize);
    SetAnchoredPosition(newPos);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 shift = value - offsetMax();
    Vector2 newSize = sizeDelta_ + shift;
    Vector2 newPos = anchoredPosition_ + Vector2::Scale(shift, pivot_);
    SetSizeDelta(newSize);
    SetAnchoredPosition(newPos);
}

// ---- geometry ----

namespace {
// Bumped by every change that can alter some rect's size; a cached rect from an older epoch is stale.
uint64_t rectEpoch = 1;

// Plain transforms in between are skipped; they have no rect of their own.
const RectTransform* NearestRectAncestor(const Transform* t) {
    for (const Transform* p = t->parent(); p; p = p->parent())
        if (auto* rt = p->As<RectTransform>(ComponentKind::RectTransform)) return rt;
    return nullptr;
}
}  // namespace

void RectTransform::RectsChanged() {
    ++rectEpoch;
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* above = NearestRectAncestor(this)) return above->rect();
    return {0, 0, ui::kReferenceWidth, ui::kReferenceHeight};
}

Vector2 RectTransform::size() const {
    Rect r = rect();
    return {r.width, r.height};
}

Rect RectTransform::rect() const {
    const RectTransform* above = NearestRectAncestor(this);
    // The ancestor is compared as well, because a plain transform higher up can be reparented
    // without the epoch changing.
    if (cachedEpoch_ == rectEpoch && cachedParent_ == above) return cachedRect_;
    Rect pr = above ? above->rect() : Rect{0, 0, ui::kReferenceWidth, ui::kReferenceHeight};
    Vector2 span = anchorMax_ - anchorMin_;
    // The size delta is added to the anchored share of the parent. In a parent 400 wide, anchors
    // 0.25 to 0.75 and a delta of -20 give 180; with pivot 0.5 the rect then starts at x = -90.
    // With both anchors on one point the delta is the whole size.
    Vector2 s{pr.width * span.x + sizeDelta_.x, pr.height * span.y + sizeDelta_.y};
    cachedRect_ = {-s.x * pivot_.x, -s.y * pivot_.y, s.x, s.y};
    cachedEpoch_ = rectEpoch;
    cachedParent_ = above;
    return cachedRect_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    Rect pr = parentRect();
    float parentSize = axis == Axis::Horizontal ? pr.width : pr.height;
    Vector2 delta = sizeDelta_;
    // The inverse of the size formula in rect(): for 250 in a parent 400 wide with an anchor span
    // of 0.5, the delta becomes 50.
    SetAxis(delta, axis, newSize - parentSize * (AxisValue(anchorMax_, axis) - AxisValue(anchorMin_, axis)));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float newSize) {
    Axis axis = (edge == Edge::Left || edge == Edge::Right) ? Axis::Horizontal : Axis::Vertical;
    bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    float anchor = fromEnd ? 1.f : 0.f;
    Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, pos = anchoredPosition_;
    SetAxis(min, axis, anchor);
    SetAxis(max, axis, anchor);
    SetAxis(delta, axis, newSize);
    float p = AxisValue(pivot_, axis);
    // The position is that of the pivot, measured from the chosen edge. For the top edge with
    // inset 10, size 40 and pivot 0.5 it is -10 - 20 = -30, negative because y points up.
    SetAxis(pos, axis, fromEnd ? -inset - newSize * (1 - p) : inset + newSize * p);
    // The four fields are compared and written together, so the subtree is synced once instead of
    // once per setter.
    if (min == anchorMin_ && max == anchorMax_ && delta == sizeDelta_ && pos == anchoredPosition_) return;
    RectsChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    sizeDelta_ = delta;
    anchoredPosition_ = pos;
    SyncLocalPosition();
    SyncDescendants();
}

void RectTransform::GetLocalCorners(Vector2 corners[4]) const {
    Rect r = rect();
    // Order: lower left, lower right, upper right, upper left. The world and screen versions
    // transform these in place and keep the order.
    corners[0] = {r.x, r.y};
    corners[1] = {r.xMax(), r.y};
    corners[2] = {r.xMax(), r.yMax()};
    corners[3] = {r.x, r.yMax()};
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
    GetLocalCorners(corners);
    Affine2 m = LocalToCanvas();
    for (int i = 0; i < 4; ++i) corners[i] = m.Apply(corners[i]);
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const {
    GetWorldCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = UISystem::CanvasToScreen(corners[i]);
}

Vector2 RectTransform::ScreenCenter() const {
    Vector2 c[4];
    GetScreenCorners(c);
    // The midpoint of two opposite corners is the centre even when the rect is rotated.
    return (c[0] + c[2]) * 0.5f;
}

Affine2 RectTransform::LocalMatrix() const {
    return ui::LocalMatrixOf(this);
}

Affine2 RectTransform::LocalToCanvas() const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->parent()) chain.push_back(t);
    // Canvas space starts at the outermost canvas; whatever holds the canvas does not move the UI.
    size_t top = chain.size() - 1;
    // The chain runs from this object up to the root, so searching from its end finds the
    // outermost canvas first. Without a canvas, top stays at the root.
    for (size_t i = chain.size(); i-- > 0;)
        if (chain[i]->gameObject()->GetComponent<Canvas>()) {
            top = i;
            break;
        }
    Affine2 m;
    // Multiplies from the canvas, its own matrix included, down to this object, so a point goes
    // through this object's matrix first.
    for (size_t i = top + 1; i-- > 0;) m = m * ui::LocalMatrixOf(chain[i]);
    return m;
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) const {
    Affine2 m = LocalToCanvas();
    // A scale of zero cannot be undone; local is then left as it was.
    if (!m.Invertible()) return false;
    local = m.Inverse().Apply(UISystem::ScreenToCanvas(screenPoint));
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocal(screenPoint, local) && rect().Contains(local);
}

// ---- keeping localPosition in step ----

Vector2 RectTransform::AnchorReferencePoint() const {
    Rect pr = parentRect();
    // The reference point lies at the pivot's fraction between the two anchors, in the parent's
    // local space. With a parent from -200 to 200, anchors 0.25 and 0.75 lie at -100 and 100, and
    // pivot 0.5 gives 0.
    Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::WriteLocalPosition(Vector2 xy) {
    Vector3 current = localPosition();
    // Recorded even if the position turns out to be unchanged, since the parent or the rect above
    // may still be new.
    syncedLocal_ = xy;
    syncedParent_ = parent();
    syncedAbove_ = NearestRectAncestor(this);
    synced_ = true;
    if (current.x == xy.x && current.y == xy.y) return;
    // Makes OnTransformChanged return at once for this write, which is not an outside move.
    syncing_ = true;
    SetLocalPosition({xy.x, xy.y, current.z});
    syncing_ = false;
}

void RectTransform::SyncIfAncestorsMoved() {
    // Covers a plain transform above having moved under another rect: the direct parent is then
    // unchanged, so the comparison in OnTransformChanged does not see it.
    if (NearestRectAncestor(this) == syncedAbove_) return;
    SyncLocalPosition();
    SyncDescendants();
}

void RectTransform::SyncLocalPosition() {
    WriteLocalPosition(AnchorReferencePoint() + anchoredPosition_);
}

namespace {
void SyncUnder(Transform* t);
}

void RectTransform::SyncDescendants() {
    SyncUnder(this);
}

namespace {
void SyncUnder(Transform* t) {
    // Goes from the top down and rewrites positions only; sizes follow when rect() is next asked
    // for.
    for (Transform* child : t->children()) {
        auto* rt = child->As<RectTransform>(ComponentKind::RectTransform);
        if (!rt) {
            SyncUnder(child);  // a plain transform passes the rect through
            continue;
        }
        rt->SyncLocalPositionFromParent();
        // A child anchored to a point keeps its size; only stretched children pass the change on.
        if (rt->anchorMin() != rt->anchorMax()) SyncUnder(rt);
    }
}
}  // namespace

void RectTransform::OnTransformChanged() {
    if (syncing_) return;
    Vector3 local3 = localPosition();
    Vector2 local{local3.x, local3.y};
    // There is no earlier state to compare with yet, so the anchored values decide the position.
    if (!synced_) {
        SyncLocalPosition();
        return;
    }
    if (parent() != syncedParent_) {
        RectsChanged();
        // Reparented. Kept local values mean "keep the layout" (SetParent(p, false), as when
        // building UI); a changed local position means the world position was kept.
        if (local == syncedLocal_)
            SyncLocalPosition();
        else {
            // Solves the position formula for the anchored position, so the object stays where it
            // is under its new parent.
            anchoredPosition_ = local - AnchorReferencePoint();
            WriteLocalPosition(local);
        }
        SyncDescendants();
        return;
    }
    // For example, a tween from x = 10 to x = 25 adds 15 to the anchored x. Rects do not change,
    // so descendants need no sync.
    if (local != syncedLocal_) {
        // Moved from outside (a tween, SetPosition): the anchored position follows.
        anchoredPosition_ += local - syncedLocal_;
        syncedLocal_ = local;
    }
}

// ---- helpers ----

namespace ui {

// Only x and y take part; depth has no effect on UI geometry.
Affine2 LocalMatrixOf(const Transform* t) {
    Vector3 p = t->localPosition();
    return Affine2::FromTRS({p.x, p.y}, t->localRotation(), t->localScale());
}

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

GameObject* InstantiateUI(const std::string& templateName, Transform* parent) {
    if (!Templates::Has(templateName)) {
        Log::Error("InstantiateUI: no template named '{}'", templateName);
        return nullptr;
    }
    // The holder is made first because the template is built under it, and the holder is what the
    // caller gets. If building fails it is destroyed at once, so no empty object stays under the
    // parent.
    GameObject* holder = CreateUIObject(templateName, parent);
    if (!Templates::Instantiate(templateName, holder->transform())) {
        DestroyImmediate(holder);
        return nullptr;
    }
    return holder;
}

RectTransform* GetRectTransform(const GameObject* go) {
    return go ? go->transform()->As<RectTransform>(ComponentKind::RectTransform) : nullptr;
}

void StretchToParent(RectTransform* rt) {
    if (!rt) return;
    // Anchors on the parent's corners with a zero delta give exactly the parent's size. A zero
    // position then lines the edges up whatever the pivot is, so the pivot is left alone.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

}  // namespace ui

}  // namespace engine
