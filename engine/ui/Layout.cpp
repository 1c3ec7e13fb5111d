/*
 * Sizes and places a tree of rects in two walks, all widths before all heights. At each object a
 * size fitter acts first, then the layout group places the children, then the walk goes down to
 * them. MinSize, PreferredSize and FlexibleSize ask the layout elements on an object for its
 * wishes, and the groups divide their space by those answers. Results are written straight into
 * the rects, so each step reads what the earlier ones left there.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace ui::layout {

namespace {

RectTransform::Axis ToAxis(int axis) {
    return axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
}

bool IsLive(const Component* c) {
    // A component that is not a Behaviour has no enabled switch, so it counts as live until it is
    // being destroyed.
    auto* b = c->As<Behaviour>(ComponentKind::Behaviour);
    return !c->IsDestroyPending() && (!b || b->enabled());
}

// The winning value of one layout property over an object's layout elements.
template <class Getter>
float LayoutProperty(const RectTransform* rt, Getter get, float fallback) {
    // The highest priority wins, and the larger value settles a tie. An answer of 100 at priority
    // 0 loses to 40 at priority 1, while 100 and 140 at equal priority give 140. The starting
    // priority is so low that an ordinary first answer replaces the fallback even when it is
    // smaller.
    float best = fallback;
    int bestPriority = -1 << 30;
    for (auto& c : rt->gameObject()->components()) {
        if (c.get() == rt) continue;  // the transform, always first
        auto* element = c->AsLayoutElement();
        if (!element || !IsLive(c.get())) continue;
        float value = get(element);
        // A negative answer means the element has no opinion on this property.
        if (value < 0) continue;
        int priority = element->LayoutPriority();
        if (priority > bestPriority || (priority == bestPriority && value > best)) {
            best = value;
            bestPriority = priority;
        }
    }
    return best;
}

// Declared ahead because ResolveAxis and ResolveChildren call each other.
void ResolveAxis(Transform* t, int axis);

void ResolveChildren(Transform* t, int axis) {
    bool plain = !t->Is(ComponentKind::RectTransform);
    for (Transform* child : t->children()) {
        if (!child->gameObject()->activeSelf() || child->gameObject()->IsDestroyPending()) continue;
        // Under a plain transform (a template's root) a rect is not told when that root is reparented.
        if (auto* rt = child->As<RectTransform>(ComponentKind::RectTransform); rt && plain)
            rt->SyncIfAncestorsMoved();
        ResolveAxis(child, axis);
    }
}

void ResolveAxis(Transform* t, int axis) {
    auto* rt = t->As<RectTransform>(ComponentKind::RectTransform);
    if (rt) {
        ContentSizeFitter* fitter = nullptr;
        LayoutGroup* group = nullptr;
        for (auto& c : rt->gameObject()->components()) {
            // A component on its way out is passed over, so a replacement added in the same frame
            // takes effect.
            if (c.get() == rt || c->IsDestroyPending()) continue;
            if (auto* f = c->As<ContentSizeFitter>(ComponentKind::ContentSizeFitter))
                fitter = fitter ? fitter : f;
            else if (auto* g = c->As<LayoutGroup>(ComponentKind::LayoutGroup))
                group = group ? group : g;
        }
        // The fitter runs before the group because the group shares out the rect's size, which has
        // to be final by then.
        if (fitter && fitter->enabled()) {
            auto mode = axis == 0 ? fitter->horizontalFit : fitter->verticalFit;
            if (mode != ContentSizeFitter::FitMode::Unconstrained) {
                float size =
                    mode == ContentSizeFitter::FitMode::MinSize ? MinSize(rt, axis) : PreferredSize(rt, axis);
                rt->SetSizeWithCurrentAnchors(ToAxis(axis), size);
            }
        }
        if (group && group->enabled()) group->SetLayoutAlongAxis(axis);
    }
    // Children come last: the group above has just set their sizes, and their own groups divide
    // those.
    ResolveChildren(t, axis);
}

}  // namespace

// The order matters. A flexible grid gets its row count, and so its height, from its current
// width, which the first walk has settled throughout the tree.
void Resolve(RectTransform* root) {
    if (!root) return;
    ResolveAxis(root, 0);
    ResolveAxis(root, 1);
}

float MinSize(const RectTransform* rt, int axis) {
    return LayoutProperty(
        rt, [axis](const ILayoutElement* e) { return e->LayoutMin(axis); }, 0.f);
}

float PreferredSize(const RectTransform* rt, int axis) {
    float preferred = LayoutProperty(
        rt, [axis](const ILayoutElement* e) { return e->LayoutPreferred(axis); }, 0.f);
    // Preferred never falls below the minimum: a minimum of 80 with a preferred 50 gives 80.
    return std::max(MinSize(rt, axis), preferred);
}

float FlexibleSize(const RectTransform* rt, int axis) {
    return LayoutProperty(
        rt, [axis](const ILayoutElement* e) { return e->LayoutFlexible(axis); }, 0.f);
}

// An inactive or dying child counts as ignored, so the group closes up the space it would have
// taken.
bool IgnoresLayout(const RectTransform* rt) {
    GameObject* go = rt->gameObject();
    if (!go->activeSelf() || go->IsDestroyPending()) return true;
    for (auto* element : go->GetComponents<LayoutElement>())
        if (element->enabled() && element->ignoreLayout) return true;
    return false;
}

}  // namespace ui::layout

// ---------------- LayoutGroup ----------------

using ui::layout::FlexibleSize;
using ui::layout::MinSize;
using ui::layout::PreferredSize;

RectTransform* LayoutGroup::rectTransform() const {
    return ui::GetRectTransform(gameObject());
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : transform()->children())
        if (auto* rt = child->As<RectTransform>(ComponentKind::RectTransform);
            rt && !ui::layout::IgnoresLayout(rt))
            out.push_back(rt);
    return out;
}

// The alignment values run row by row through a three by three table. Index 5 is column 2 and row
// 1, which gives 1 across (right) and 0.5 down (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int index = static_cast<int>(childAlignment);
    return axis == 0 ? (index % 3) * 0.5f : (index / 3) * 0.5f;
}

// The space left over is split by the alignment. With width 300, side paddings of 10 and content
// of 200, the surplus is 80 and centred content starts at 50. A negative surplus pushes the start
// back, so content that is too large overflows by the same rule. The rect transform must exist,
// which the SetLayoutAlongAxis methods check beforehand.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    RectTransform* rt = rectTransform();
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rt->rect().width : rt->rect().height;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// Vertical positions count downwards from the parent's top edge, so growing offsets place later
// children lower.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

// ---------------- Horizontal / Vertical ----------------

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(
    RectTransform* child, int axis) const {
    ChildSizes s;
    // A child whose size the group does not control reports its present size as both minimum and
    // preferred, so squeezing cannot shrink its slot.
    if (!controls(axis)) {
        s.min = axis == 0 ? child->size().x : child->size().y;
        s.preferred = s.min;
        s.flexible = 0;
    } else {
        s.min = MinSize(child, axis);
        s.preferred = PreferredSize(child, axis);
        s.flexible = FlexibleSize(child, axis);
    }
    // Expansion gives every child at least one share of the surplus. For an uncontrolled child
    // this widens the slot around it, not the child.
    if (expands(axis)) s.flexible = std::max(s.flexible, 1.f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) const {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    Totals t{combinedPadding, combinedPadding, 0};
    // True when the axis runs across the group's direction: the width of a vertical group or the
    // height of a horizontal one. Across, the largest child decides; along, the children add up.
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        ChildSizes s = GetChildSizes(child, axis);
        if (alongOtherAxis) {
            t.min = std::max(s.min + combinedPadding, t.min);
            t.preferred = std::max(s.preferred + combinedPadding, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        }
    }
    // The loop adds a gap after each child, so one too many is taken back. Padding 20, children of
    // 50 and 30 and spacing 10 give 20 + 60 + 40 - 10 = 110. Without children no gap was added.
    if (!alongOtherAxis && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    auto children = LayoutChildren();
    float alignment = AlignmentOnAxis(axis);
    auto childSize = [axis](RectTransform* c) { return axis == 0 ? c->size().x : c->size().y; };

    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            ChildSizes s = GetChildSizes(child, axis);
            // A flexible child may fill the whole inner width, another stops at its preferred
            // size. With size 200, padding 20, minimum 50 and preferred 120, the result is 180
            // when flexible and 120 when not. The minimum wins even if it overflows.
            float upper = std::max(s.min, s.flexible > 0 ? size : s.preferred);
            float required = std::max(s.min, std::min(innerSize, upper));
            float start = GetStartOffset(axis, required);
            if (controls(axis))
                SetChildAlongAxis(child, axis, start, required);
            else
                SetChildAlongAxis(child, axis, start + (required - childSize(child)) * alignment,
                                  childSize(child));
        }
        return;
    }

    Totals totals = CalcAlongAxis(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - totals.preferred;
    if (surplus > 0) {
        // With no flexible child the surplus moves the whole row by the alignment; otherwise it is
        // shared per unit, so 60 spare over 3 units gives 20 each. The padding is taken off here
        // because GetStartOffset adds it again.
        if (totals.flexible == 0)
            pos = GetStartOffset(axis,
                                 totals.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexibleMultiplier = surplus / totals.flexible;
    }
    float minMaxLerp = 0;
    // Places the size between the minimum and preferred totals: 150 between 100 and 200 gives 0.5,
    // and a child of minimum 40 and preferred 80 then gets 60. Below the minimum it stays 0 and
    // the children overflow. Equal totals are skipped, as they would divide by zero.
    if (totals.min != totals.preferred)
        minMaxLerp = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.f, 1.f);
    for (RectTransform* child : children) {
        ChildSizes s = GetChildSizes(child, axis);
        float slot = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (controls(axis))
            SetChildAlongAxis(child, axis, pos, slot);
        else
            SetChildAlongAxis(child, axis, pos + (slot - childSize(child)) * alignment, childSize(child));
        // Moves on by the slot, not the child's own size, so an uncontrolled child that is smaller
        // or larger does not shift the next one.
        pos += slot + spacing;
    }
}

// ---------------- Grid ----------------

int GridLayoutGroup::ColumnsFor(int childCount, float width) const {
    // At least 1, because the fixed row case divides by it.
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up so that every child has a place: 7 children in 3 rows need 3 columns.
            return std::max(1, (childCount + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    float step = cellSize.x + spacing.x;
    // Cells that take up no width would all fit, so everything goes into one row and the division
    // below is avoided.
    if (step <= 0) return std::max(1, childCount);
    // One spacing is added because the last column has no gap after it. Width 320 without padding,
    // cells of 100 and gaps of 10 give 330 / 110 = 3 columns. The small extra keeps rounding error
    // from losing a column that fits exactly.
    int fit = static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / step));
    return std::max(1, fit);
}

float GridLayoutGroup::LayoutMin(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        // The width of 0 is never used, since ColumnsFor returns before reading it for the fixed
        // constraints.
        int columns = constraint == Constraint::Flexible ? 1 : ColumnsFor(n, 0);
        return padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x;
    }
    return LayoutPreferred(1);
}

float GridLayoutGroup::LayoutPreferred(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        // A flexible grid asks for a roughly square block: 10 children give 4 columns.
        int columns = constraint == Constraint::Flexible
                          ? std::max(1, static_cast<int>(std::ceil(std::sqrt(n))))
                          : ColumnsFor(n, 0);
        return padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x;
    }
    RectTransform* rt = rectTransform();
    // Uses the rect's present width, so the answer holds only once the width is set.
    int columns = ColumnsFor(n, rt ? rt->rect().width : 0);
    int rows = constraint == Constraint::FixedRowCount ? std::max(1, constraintCount)
                                                       : std::max(1, (n + columns - 1) / columns);
    return padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
}

void GridLayoutGroup::SetLayoutAlongAxis(int axis) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    int n = static_cast<int>(children.size());
    // Without this return the column count would be 0 and the row count would divide by it.
    if (n == 0) return;
    // Capped at the number of children so that alignment centres the cells in use: 2 children with
    // room for 5 are placed as a block of two.
    int columns = std::min(ColumnsFor(n, rt->rect().width), n);
    int rows = (n + columns - 1) / columns;
    float required = axis == 0 ? columns * cellSize.x + (columns - 1) * spacing.x
                               : rows * cellSize.y + (rows - 1) * spacing.y;
    float start = GetStartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 5 lands in column 2 of row 1.
        int column = i % columns, row = i / columns;
        if (axis == 0)
            SetChildAlongAxis(children[i], 0, start + (cellSize.x + spacing.x) * column, cellSize.x);
        else
            SetChildAlongAxis(children[i], 1, start + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

}  // namespace engine
