#pragma once
// A polyline with mitred joints, optionally closed. Width and colour may vary along its length
// (t = 0 at the first point, 1 at the last), joints and caps may be round, and a picture may run
// along it, stretched once over the whole line or tiled once per width of length.
#include <string>
#include <vector>

#include "engine/render/Curves.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public WorldRenderer {
public:
    std::vector<Vector3> points;
    float width = 0.1f;
    Curve widthCurve;              // multiplies width along the length
    Color color = Color::white();  // tints the whole line, over the start and end colours
    Color startColor = Color::white(), endColor = Color::white();
    bool loop = false;
    bool useWorldSpace = true;  // false: points are local to the object and follow its transform
    bool roundJoints = false;
    bool roundCaps = false;
    std::string sprite;  // a picture along the line; none draws it in its colours
    LineTextureMode textureMode = LineTextureMode::Stretch;

    // Both sides of the line at each point, in the space of `points`: left0, right0, left1, right1...
    // (left is to the left walking from the first point). A drawn stroke turns this into a collider.
    std::vector<Vector3> BakeOutline() const;

    float WidthAt(float t) const { return width * widthCurve.Evaluate(t); }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t) * color; }

    void Draw(const CameraView& view, Painter& painter) override;
};

// The mitred sides of a 2D polyline with a half width per point (duplicates already removed).
struct LineSides {
    std::vector<Vector2> left, right;
};
LineSides MitredSides(const std::vector<Vector2>& points, const std::vector<float>& halfWidths, bool closed);

}  // namespace engine
