#pragma once
// Sizes its own rect to its layout size (the preferred or minimum size of its layout group or text),
// around its pivot.
#include "engine/core/GameObject.h"

namespace engine {

class ContentSizeFitter : public Behaviour {
public:
    ContentSizeFitter() { MarkKind(ComponentKind::ContentSizeFitter); }
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
