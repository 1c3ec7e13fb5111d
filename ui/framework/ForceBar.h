#pragma once
// The multiplier bar of the gold win screen: a handle sweeps back and forth over five segments worth
// 2, 4, 6, 4 and 2 times the gold, and the segment under it is the multiplier.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"

class ForceBar : public engine::Behaviour {
public:
    static constexpr int kSegments = 5;

    engine::Ref<engine::TweenAnimation> handleAnimation;  // the authored back-and-forth of the handle
    engine::Ref<engine::RectTransform> handle;            // its anchored x selects the segment
    float MaxPosition = 0, MinPosition = 0;
    std::array<int, kSegments> values{2, 4, 6, 4, 2};
    float positionLocal = 0;  // authored, not read

    // The multiplier under the handle now.
    int GetValue() const;
    // The segment of an anchored x: the right end counts as the last segment, and an x before the
    // start or past the end (an animation that overshoots) as the first or the last one.
    static int SegmentOf(float x, float minPosition, float maxPosition);
    // Holds the handle where it stands.
    void StopRunning();
};
