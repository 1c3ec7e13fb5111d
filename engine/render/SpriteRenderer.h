#pragma once
// A picture from data/sprites, or, when there is no such picture, a flat shape in the sprite's colour.
// Centred on the object; `size` is in world units before the transform's scale.
#include <string>
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Polygon };

class SpriteRenderer : public WorldRenderer {
public:
    std::string sprite;  // picture name: data/sprites/NAME.png
    Color color = Color::white();
    Vector2 size{1, 1};
    bool flipX = false, flipY = false;
    // Shifts the picture across the sprite, wrapping round (in picture widths and heights): scrolling
    // textures move this every frame.
    Vector2 textureOffset;
    // Drawn when the picture is missing.
    SpriteShape shape = SpriteShape::Rectangle;
    float cornerRadius = 0.1f;    // RoundedRectangle, world units
    std::vector<Vector2> points;  // Polygon, local world units around the object

    void Draw(const CameraView& view, Painter& painter) override;
    // The picture's bounds, or the shape itself when there is no picture.
    bool HitTest(const CameraView& view, Vector2 screenPoint) const override;
    // Whether the picture file exists (the shape is drawn otherwise).
    bool HasPicture() const;

private:
    void DrawPicture(Painter& painter, const Vector2 quad[4]) const;
};

}  // namespace engine
