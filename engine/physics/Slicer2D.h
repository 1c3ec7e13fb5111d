#pragma once
// Cutting items along a segment: a Slicable2D item (with a polygon or box collider, and usually a sprite)
// that the segment crosses from side to side becomes pieces, each with a polygon collider, a dynamic
// body with the item's mass times its share of the area, and the item's picture clipped to it. A dry
// run only reports where the cut would cross the outlines.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class Slicable2D : public Behaviour {
public:
    float mass = 1;  // the item's mass when it has no dynamic body of its own
};

struct SliceResult {
    std::vector<Vector2> crossings;  // world points where the cut crosses the outlines, per item in order
    std::vector<GameObject*> pieces;
    int itemsCut = 0;
};

class Slicer2D {
public:
    static SliceResult Slice(Vector2 from, Vector2 to, int layerMask = kAllLayers, bool dryRun = false);
    // Pushes the pieces away from the cut line with an impulse each.
    static void PushApart(const std::vector<GameObject*>& pieces, Vector2 from, Vector2 to, float impulse);
    // The outline of an item in its own local units (empty when it has no polygon or box collider).
    static std::vector<Vector2> LocalOutline(const GameObject* item);
};

// Draws a piece: an outline filled with the part of a picture it covers, or with a colour.
class SlicePieceRenderer : public WorldRenderer {
public:
    std::vector<Vector2> points;  // local units
    std::string sprite;
    Color color = Color::white();
    Rect pictureRect{-0.5f, -0.5f, 1, 1};  // where the whole picture lies, in local units

    void Draw(const CameraView& view, Painter& painter) override;
    bool HitTest(const CameraView& view, Vector2 screenPoint) const override;
};

}  // namespace engine
