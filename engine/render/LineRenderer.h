#pragma once
// A polyline of constant width (world units) with mitred joints, optionally closed.
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
public:
    std::vector<Vector3> points;
    float width = 0.1f;
    Color color = Color::white();
    bool loop = false;
    bool useWorldSpace = true;  // false: points are local to the object and follow its transform

    void Draw(const CameraView& view, Painter& painter) override;
};

}  // namespace engine
