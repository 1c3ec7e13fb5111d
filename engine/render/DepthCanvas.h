#pragma once
// A depth-buffered camera's drawing: its picture and depths, the frame's lights, and a painter that
// lays 2D drawing (shapes, pictures, text) into that picture at one depth, so every world renderer
// can draw there, tested against the meshes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/Rasterizer.h"

namespace engine {

class Camera;
class WorldRenderer;

class DepthCanvas {
public:
    DepthCanvas(RasterTarget& target, const CameraView& view);
    ~DepthCanvas();
    RasterTarget& target;
    const CameraView& view;
    LightRig lights;
    // The renderer drawing now is tested against the depths (its `depthTest`).
    bool depthTest = true;

    // A painter drawing at a camera-space depth (world renderers' 2D path).
    Painter& PainterAt(float depth);
    // The style most drawing starts from: blended, tested as the renderer asks, depth not written.
    RasterStyle BlendedStyle() const;

    // A world quad (corners bottom-left, bottom-right, top-right, top-left) with texture coordinates
    // per corner, cut at the near plane and drawn in perspective.
    void DrawWorldQuad(const Vector3 corners[4], const Vector2 uvs[4], const RasterStyle& style);

    // Screens of more pixels than this are drawn at half the resolution and scaled up (a tall phone
    // screen at full resolution costs the software rasteriser more than a frame allows).
    static inline int maxFullResolutionPixels = 1200000;

    // Draws one camera's renderers (in their sorting order) into `target` in one depth order.
    static void DrawCamera(const Camera& camera, const CameraView& view,
                           const std::vector<WorldRenderer*>& list, Painter& painter);

private:
    class Adapter;
    std::unique_ptr<Adapter> adapter_;
};

}  // namespace engine
