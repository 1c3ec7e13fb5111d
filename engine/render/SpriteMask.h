#pragma once
// An invisible area that shows or hides parts of other world renderers. The area follows its object's
// transform and is a shape (rectangle, rounded rectangle, circle, polygon) or, when `sprite` names a
// picture, the picture's pixels whose alpha reaches `alphaCutoff`. A renderer takes part through its
// `maskInteraction`; a mask acts only on renderers whose sorting layer and order lie within its range
// (every renderer unless a custom range is set). Deactivating or disabling the mask lifts it.
//
// Masking is done on the painter's calls, not on pixels: each call of a masked renderer is cut against
// the areas into triangles (text into strips of clips), so every back end draws it alike.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

class WorldRenderer;

class SpriteMask : public Behaviour {
public:
    SpriteMask();
    ~SpriteMask() override;

    std::string sprite;        // picture name (data/sprites/NAME.png); its alpha is the area
    float alphaCutoff = 0.5f;  // a picture's pixel belongs to the area from this alpha up
    SpriteShape shape = SpriteShape::Rectangle;  // the area when there is no picture
    Vector2 size{1, 1};                          // world units before the transform's scale, centred
    float cornerRadius = 0.1f;                   // RoundedRectangle, world units
    std::vector<Vector2> points;                 // Polygon, local world units around the object

    // The renderers acted on: from (back layer, back order) to (front layer, front order), both ends
    // included, when the custom range is on.
    bool isCustomRangeActive = false;
    std::string backSortingLayer = "Default";
    int backSortingOrder = 0;
    std::string frontSortingLayer = "Default";
    int frontSortingOrder = 0;

    // Whether this mask acts on the renderer (its range; not whether it is live).
    bool InRange(const WorldRenderer& renderer) const;
    // Whether a point in the object's local units (before scale) lies in the area.
    bool ContainsLocal(Vector2 local);

    // The area in local units as disjoint convex pieces, the convex hull around them, and the hull's
    // part outside the area, also as disjoint convex pieces. Rebuilt when the shape's fields change.
    struct Area {
        std::vector<std::vector<Vector2>> pieces;
        std::vector<Vector2> hull;
        std::vector<std::vector<Vector2>> rest;
    };
    const Area& LocalArea();

    // The live masks (active, enabled, not being destroyed), in creation order.
    static std::vector<SpriteMask*> Live();

private:
    struct Key {
        std::string sprite;
        float alphaCutoff;
        SpriteShape shape;
        Vector2 size;
        float cornerRadius;
        std::vector<Vector2> points;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    bool built_ = false;
    Key key_{};
    Area area_;
};

// Draws a renderer as its mask interaction asks: unmasked, or cut to the live masks in its range as
// this camera sees them. The renderer pass calls this for every world renderer.
void DrawWithMasks(WorldRenderer& renderer, const CameraView& view, Painter& painter);

}  // namespace engine
