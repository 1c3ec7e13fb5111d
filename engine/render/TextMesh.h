#pragma once
// Text placed in the world: the alignment point is the object's position; `size` is the font size in
// world units (times the transform's y scale). Lines split at '\n'. Painted upright on screen while
// its object is not turned and is scaled evenly; else, and always under a depth-buffered camera, it
// lies in the object's x-y plane, turning and stretching with it.
#include <string>

#include "engine/render/WorldRenderer.h"

namespace engine {

class TextMesh : public WorldRenderer {
public:
    std::string text;
    float size = 1;
    Color color = Color::white();
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;

    void Draw(const CameraView& view, Painter& painter) override;
    void DrawDepth(const CameraView& view, DepthCanvas& canvas) override;

private:
    void DrawTurned(const CameraView& view, Painter& painter, const WorldPose& pose, float sizePx);
};

}  // namespace engine
