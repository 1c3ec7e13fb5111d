/*
 * Finds which of the bar's equal segments the handle's anchored x falls in and returns that
 * segment's multiplier.
 */
#include "ui/framework/ForceBar.h"

#include <algorithm>
#include <cmath>

int ForceBar::SegmentOf(float x, float minPosition, float maxPosition) {
    const float width = (maxPosition - minPosition) / kSegments;
    // Written as a negation so that a NaN width also gives segment 0.
    if (!(width > 0)) return 0;
    // For a bar from 0 to 500, x 250 gives segment 2.
    const float segment = std::floor(x / width);
    if (!std::isfinite(segment)) return 0;
    return static_cast<int>(std::clamp(segment, 0.f, static_cast<float>(kSegments - 1)));
}

int ForceBar::GetValue() const {
    const float x = handle ? handle->anchoredPosition().x : 0;
    return values[SegmentOf(x, MinPosition, MaxPosition)];
}

void ForceBar::StopRunning() {
    if (handleAnimation) handleAnimation->Pause();
}
