#pragma once
// Two UI helpers. Written over plain rectangle values until the UI layer's rect transform lands; the
// caller reads its rect's offsets, pivot and size and writes the result back.
#include "core/helpers/TalmorExtensions.h"
#include "engine/core/Math.h"

struct RectOffsets {
    engine::Vector2 offsetMin;  // lower-left corner relative to the anchors
    engine::Vector2 offsetMax;  // upper-right corner relative to the anchors
};

class UIUlti {
public:
    static bool IsPointerOverUIObject() { return TalmorExtensions::IsPointerOverUIObject(); }
    // Resizes to `newSize` while the pivot point stays where it is.
    static RectOffsets SetSize(RectOffsets offsets, engine::Vector2 pivot, engine::Vector2 currentSize,
                               engine::Vector2 newSize) {
        engine::Vector2 delta = newSize - currentSize;
        offsets.offsetMin -= engine::Vector2::Scale(delta, pivot);
        offsets.offsetMax += engine::Vector2::Scale(delta, engine::Vector2::one() - pivot);
        return offsets;
    }
};
