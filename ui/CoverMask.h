#pragma once
// The loading cover's drawing: everything on the canvas except a round hole, the hole being this
// object's rectangle as its transform scales it. At scale 0 the cover hides the whole screen; a large
// scale opens the hole past the screen's corners. Taps on the cover stop there.
#include "engine/ui/Graphic.h"

class CoverMask : public engine::Graphic {
public:
    void Draw(engine::UIDrawContext& ctx) override;
    bool HitTest(engine::Vector2 canvasPoint, const engine::Affine2& toCanvas) const override;

private:
    // The hole's centre and radius in the space `map` leads to.
    void Hole(const engine::Affine2& map, engine::Vector2& centre, float& radius) const;
};
