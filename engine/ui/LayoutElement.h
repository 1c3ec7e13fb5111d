#pragma once
// Layout inputs. Anything that can tell the layout its minimum, preferred and flexible sizes
// implements ILayoutElement (texts, images, layout groups, LayoutElement). A value below 0 means
// "not set"; among the components of one object the highest priority that sets a value wins, and the
// largest value within that priority.
#include "engine/core/GameObject.h"

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // axis 0: width, 1: height; reference pixels.
    virtual float LayoutMin(int /*axis*/) const { return -1; }
    virtual float LayoutPreferred(int /*axis*/) const { return -1; }
    virtual float LayoutFlexible(int /*axis*/) const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

// Overrides the sizes the layout sees for its object, or takes it out of its parent's layout.
class LayoutElement : public Behaviour, public ILayoutElement {
public:
    const ILayoutElement* AsLayoutElement() const override { return this; }
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float LayoutMin(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float LayoutPreferred(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float LayoutFlexible(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return 1; }
};

}  // namespace engine
