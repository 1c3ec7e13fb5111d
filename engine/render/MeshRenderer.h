#pragma once
// Flat-shaded triangles of coloured vertices in the object's local space (no lighting). Under a
// perspective camera the triangles are painted far to near.
#include <vector>

#include "engine/render/WorldRenderer.h"

namespace engine {

class MeshRenderer : public WorldRenderer {
public:
    std::vector<Vector3> vertices;
    std::vector<Color> colors;     // one per vertex; missing entries are white
    std::vector<int> triangles;    // three vertex indices per triangle
    Color color = Color::white();  // tints every vertex

    void Draw(const CameraView& view, Painter& painter) override;

private:
    bool reportedBadIndex_ = false;
};

}  // namespace engine
