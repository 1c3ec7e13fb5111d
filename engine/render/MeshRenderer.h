#pragma once
// Triangles in the object's local space: a shared Mesh, or plain arrays of coloured vertices. Each
// face is lit by its normal (one colour per face) when the scene has a light and the material is not
// unlit; back faces (wound anticlockwise as seen) are culled unless the material is two-sided (plain
// arrays without a material show both sides); faces
// are cut at the near plane. Painted far to near, or depth-tested under a depth-buffered camera.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

class MeshRenderer : public WorldRenderer {
public:
    // When set, drawn instead of the arrays below.
    std::shared_ptr<Mesh> mesh;
    std::vector<Vector3> vertices;
    std::vector<Color> colors;     // one per vertex; missing entries are white
    std::vector<int> triangles;    // three vertex indices per triangle
    Color color = Color::white();  // tints every vertex

    // A material shared with other renderers: a change to it shows on all of them. Not owned.
    Ref<Material> sharedMaterial;
    // This renderer's own material: a copy of the shared one, made on first use (or a fresh one),
    // from then on used instead of it.
    Material& material();
    // The material drawn with: its own, else the shared one, else none.
    const Material* activeMaterial() const;

    void Draw(const CameraView& view, Painter& painter) override;
    void DrawDepth(const CameraView& view, DepthCanvas& canvas) override;
    bool DrawsOpaque() const override;
    bool WorldBounds(Bounds& bounds) const override;

private:
    struct Face;
    // The faces that show through a view, lit, cut at the near and far planes, in camera space.
    void Faces(const CameraView& view, const struct LightRig& lights, std::vector<Face>& out);
    std::unique_ptr<Material> ownMaterial_;
    bool reportedBadIndex_ = false;
};

}  // namespace engine
