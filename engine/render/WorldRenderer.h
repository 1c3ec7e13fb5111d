#pragma once
// The base of everything drawn in the world through a camera. Draw order: camera depth, then sorting
// layer, then sortingOrder, then (perspective cameras only) farther first, then hierarchy order.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

namespace engine {

class DepthCanvas;
struct Bounds;

// An object's world pose, read once per draw rather than once per point.
struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    static WorldPose Of(const Transform& transform);
    Vector3 Apply(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
};

// How a renderer meets the sprite masks in its sorting range: not at all, shown only inside them, or
// shown only outside them (see SpriteMask).
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class WorldRenderer : public Behaviour {
public:
    WorldRenderer();
    ~WorldRenderer() override;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    // Every world renderer in existence (active or not, in no particular order): what a frame draws
    // is found here rather than by a walk over the scene.
    static const std::vector<WorldRenderer*>& all();
    std::string sortingLayer = "Default";  // a name from SortingLayers
    int sortingOrder = 0;                  // higher draws later, within the layer
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;  // may change at any time
    // Under a depth-buffered camera: tested against the meshes' depths. Off, it draws after
    // everything else, in its sorting order, over all of it.
    bool depthTest = true;

    virtual void Draw(const CameraView& view, Painter& painter) = 0;
    // Under a depth-buffered camera. By default the 2D drawing of Draw, laid at the depth of the
    // object's position.
    virtual void DrawDepth(const CameraView& view, DepthCanvas& canvas);
    // The world point whose depth places it among the others drawn far to near (its position, or
    // the middle of what it draws when that lies elsewhere).
    virtual Vector3 DepthSortPoint() const;
    // Whether it covers what is behind it where it draws (an opaque mesh): drawn first, writing depth.
    virtual bool DrawsOpaque() const { return false; }
    // The world box it draws inside; false when it cannot tell (never culled).
    virtual bool WorldBounds(Bounds& bounds) const {
        (void)bounds;
        return false;
    }
    // Whether a screen point falls on what this draws (taps on world objects).
    virtual bool HitTest(const CameraView& view, Vector2 screenPoint) const;

protected:
    // Local points through the pose onto the screen; false when one is behind a perspective camera.
    static bool Project(const CameraView& view, const WorldPose& pose, const std::vector<Vector3>& local,
                        std::vector<Vector2>& screen);
    // Where the ray under a screen point meets this object's local z = 0 plane, in local units.
    bool ScreenToLocalPlane(const CameraView& view, Vector2 screenPoint, Vector2& local) const;

private:
    size_t registered_ = 0;  // its place in all()
};

}  // namespace engine
