#pragma once
// A picture from data/sprites, or, when there is no such picture, a flat shape in the sprite's colour.
// `size` is in world units before the transform's scale; `pivot` is the point of it at the object's
// position, (0.5, 0.5) its centre (the default) and (0.5, 0) the middle of its foot. A tiled sprite
// repeats its picture every `tileSize` along its size.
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
    Vector2 pivot{0.5f, 0.5f};
    bool tiled = false;
    Vector2 tileSize{1, 1};  // world units before scale, per repeat of the picture
    bool flipX = false, flipY = false;
    // Shifts the picture across the sprite, wrapping round (in picture widths and heights): scrolling
    // textures move this every frame.
    Vector2 textureOffset;
    // Drawn when the picture is missing.
    SpriteShape shape = SpriteShape::Rectangle;
    float cornerRadius = 0.1f;    // RoundedRectangle, world units
    std::vector<Vector2> points;  // Polygon, local world units around the object

    void Draw(const CameraView& view, Painter& painter) override;
    void DrawDepth(const CameraView& view, DepthCanvas& canvas) override;
    Vector3 DepthSortPoint() const override;
    // The picture's bounds, or the shape itself when there is no picture.
    bool HitTest(const CameraView& view, Vector2 screenPoint) const override;
    // Whether the picture file exists (the shape is drawn otherwise).
    bool HasPicture() const;

private:
    void DrawPicture(Painter& painter, const Vector2 quad[4]) const;
    // Where the sprite's centre lies from the object's position, in local units.
    Vector2 CenterOffset() const { return Vector2::Scale(Vector2{0.5f, 0.5f} - pivot, size); }
    // How many times the picture repeats across and up (1 x 1 unless tiled).
    Vector2 Repeats() const;
};

}  // namespace engine
