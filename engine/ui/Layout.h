#pragma once
// The layout pass over a UI tree, and the layout sizes of a rect as its parent's group sees them.
// Per axis (widths first, then heights, since wrapped text needs its width): top down, a content
// size fitter sizes its own rect, then a layout group places its children.
#include "engine/ui/RectTransform.h"

namespace engine::ui::layout {

void Resolve(RectTransform* root);

float MinSize(const RectTransform* rt, int axis);
float PreferredSize(const RectTransform* rt, int axis);  // at least the minimum
float FlexibleSize(const RectTransform* rt, int axis);
// Left out of its parent's layout group (inactive, or a LayoutElement with ignoreLayout).
bool IgnoresLayout(const RectTransform* rt);

}  // namespace engine::ui::layout
