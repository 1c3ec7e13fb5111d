#pragma once
// A rectangle in a colour, with an optional sprite. A sprite drawn by code (DrawnSprites) draws itself;
// one with no picture (DrawSprite returns false) is drawn as the image's shape in its colour, so
// screens stay legible without art.
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    const ILayoutElement* AsLayoutElement() const override { return this; }
    // Sliced draws as Simple: our pictures carry no border data.
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Ring: the band between the rect's ellipse and the one `ringThickness` inside it; a radial fill
    // draws an arc of the band (an outline filling along its length).
    enum class Shape { Rectangle, RoundedRectangle, Circle, Ring };
    // Values for fillOrigin, one set per fill method.
    struct OriginHorizontal {
        enum : int { Left = 0, Right = 1 };
    };
    struct OriginVertical {
        enum : int { Bottom = 0, Top = 1 };
    };
    struct Origin360 {
        enum : int { Bottom = 0, Right = 1, Top = 2, Left = 3 };
    };

    std::string sprite;  // a picture name under data/sprites/, empty for a plain shape
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0..1, used when type is Filled
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360: the direction the fill grows in, seen on screen
    bool preserveAspect = false;
    Shape shape = Shape::Rectangle;
    float cornerRadius = 24;  // reference px, for RoundedRectangle
    float ringThickness = 16;  // reference px, for Ring: the band's width

    // Sizes the rect to the sprite's pixel size (UISystem::SpriteSize); unchanged when unknown.
    void SetNativeSize();

    void Draw(UIDrawContext& ctx) override;
    float LayoutPreferred(int axis) const override;

    // The drawn region in local space (preserveAspect applied), and the filled part of it as a polygon
    // (counter-clockwise; the whole outline when not filled).
    Rect DrawRect() const;
    std::vector<Vector2> FilledOutline() const;

private:
    void DrawWhole(UIDrawContext& ctx, const Rect& r, Color c);
    void DrawShape(UIDrawContext& ctx, const Rect& r, Color c);
    void DrawLinearFill(UIDrawContext& ctx, const Rect& r, float amount, Color c);
    void DrawRadialFill(UIDrawContext& ctx, const Rect& r, float amount, Color c);
    void DrawRing(UIDrawContext& ctx, const Rect& r, float amount, Color c, const Rect* clip);
};

namespace ui {
// Outline of a shape filling `r`, counter-clockwise.
std::vector<Vector2> ShapeOutline(Image::Shape shape, const Rect& r, float cornerRadius);
// A polygon cut to an upright rectangle.
std::vector<Vector2> ClipPolygon(const std::vector<Vector2>& polygon, const Rect& clip);
// The pie of a radial fill: the centre, then the boundary points swept from the origin.
std::vector<Vector2> RadialFillPolygon(const Rect& r, float amount, int origin, bool clockwise,
                                       bool elliptic);
// A ring's band as quads (four corners each, counter-clockwise: outer edge then inner), swept `amount`
// of the way round from the origin as a radial fill is; the whole band at 1.
std::vector<std::array<Vector2, 4>> RingArcQuads(const Rect& r, float thickness, float amount, int origin,
                                                 bool clockwise);
// The part of `r` a horizontal or vertical fill covers, and the matching texture coordinates.
void LinearFillRects(const Rect& r, float amount, bool vertical, int origin, Rect& covered, Rect& uv);
}  // namespace ui

}  // namespace engine
