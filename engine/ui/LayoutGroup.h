#pragma once
// Layout groups place (and optionally size) their active children inside their own rect, minus the
// padding. Children are anchored to the group's top-left corner as they are placed; a child with a
// LayoutElement whose ignoreLayout is set is left alone.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    LayoutGroup() { MarkKind(ComponentKind::LayoutGroup); }
    const ILayoutElement* AsLayoutElement() const override { return this; }
    RectOffset padding;
    // Where the children sit as a block when they do not fill the rect.
    TextAlign childAlignment = TextAlign::UpperLeft;

    // The layout pass: places the children along one axis (0: x, 1: y).
    virtual void SetLayoutAlongAxis(int axis) = 0;

    RectTransform* rectTransform() const;
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    // 0 at the left (top), 0.5 centred, 1 at the right (bottom).
    float AlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // pos: from the left edge (axis 0) or down from the top edge (axis 1).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // Control: the group sets the children's sizes from their layout sizes. Force expand: children
    // share the leftover space (they grow when the size is controlled, else their slots spread).
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void SetLayoutAlongAxis(int axis) override;
    float LayoutMin(int axis) const override { return CalcAlongAxis(axis).min; }
    float LayoutPreferred(int axis) const override { return CalcAlongAxis(axis).preferred; }
    float LayoutFlexible(int axis) const override { return CalcAlongAxis(axis).flexible; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    struct ChildSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Totals CalcAlongAxis(int axis) const;
    ChildSizes GetChildSizes(RectTransform* child, int axis) const;
    bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayoutAlongAxis(int axis) override;
    float LayoutMin(int axis) const override;
    float LayoutPreferred(int axis) const override;
    float LayoutFlexible(int /*axis*/) const override { return 0; }

private:
    int ColumnsFor(int childCount, float width) const;
};

}  // namespace engine
