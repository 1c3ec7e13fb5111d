#pragma once
// A screen-space canvas: its subtree is drawn by UISystem at the reference resolution, scaled to the
// screen. Canvases draw in ascending sortingOrder (creation order breaks ties); a canvas nested in
// another draws as part of it unless it sets overrideSorting, which gives it its own place.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
public:
    Canvas();
    int sortingOrder = 0;
    bool overrideSorting = false;

    RectTransform* rectTransform() const;
    // No canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose place in the draw order this one follows (itself when it sorts on its own).
    const Canvas* sortingCanvas() const;
    bool SortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    uint64_t creationOrder() const { return creationOrder_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t creationOrder_;
};

}  // namespace engine
