#pragma once
// Cameras look along their transform's forward (+z with no rotation): screen right is the camera's
// right, screen up its up. Orthographic cameras show `orthographicSize` world units above and below
// the centre; perspective ones are a pinhole with a vertical field of view.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Camera;

enum class CameraProjection { Orthographic, Perspective };
// What a camera paints before its objects: its background colour, nothing (an overlay camera), or
// the sky its scene set (the background colour while none is set).
enum class CameraClearFlags { SolidColor, Nothing, Sky };

// One camera's projection for one screen size, computed once per frame and used for every object.
struct CameraView {
    Vector3 position;
    Quaternion rotation;         // camera to world
    Quaternion inverseRotation;  // world to camera
    CameraProjection projection = CameraProjection::Orthographic;
    float orthographicSize = 5;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float screenWidth = 0, screenHeight = 0;
    int cullingMask = -1;  // the object layers drawn (bit i: layer i)

    // Whether an object of this layer shows through this camera.
    bool Shows(int layer) const {
        return layer < 0 || layer >= 32 || ((static_cast<unsigned>(cullingMask) >> layer) & 1u);
    }

    static CameraView Of(const Camera& camera, float screenWidth, float screenHeight);

    // Camera space: x right, y up, z the depth along the view direction.
    Vector3 ToView(Vector3 world) const { return inverseRotation * (world - position); }
    // Screen pixels (origin bottom left) with the depth in z.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewToScreen(Vector3 view) const;
    // A screen point and a depth (screen.z, world units from the camera) to the world.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The world ray under a screen point; the direction has unit length.
    void ScreenRay(Vector2 screen, Vector3& origin, Vector3& direction) const;
    // Screen pixels per world unit at a depth (the same at every depth when orthographic).
    float PixelsPerUnit(float depth) const;
    // In front of the near plane: the only points a perspective camera can draw.
    bool InFront(float depth) const {
        return projection == CameraProjection::Orthographic || depth >= nearClipPlane;
    }

    // Whether any of a world box may show: false when it lies wholly behind the near plane, past the
    // far plane or off one side of the screen.
    bool MayShow(const struct Bounds& world) const;

private:
    float FocalPixels() const;
};

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    CameraProjection projection = CameraProjection::Orthographic;
    float orthographicSize = 5;  // half the screen's height, in world units
    float fieldOfView = 60;      // vertical, in degrees (perspective)
    float nearClipPlane = 0.3f;  // perspective: nearer points are not drawn
    float farClipPlane = 1000;   // farther points are not drawn
    // Whether this camera's objects are drawn in one depth order (meshes hide what is behind them,
    // whatever the sorting order) by the scanline rasteriser; off, they are painted in sorting order.
    bool depthBuffer = false;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;       // cameras draw in increasing depth; ties keep hierarchy order
    int cullingMask = -1;  // the object layers this camera draws (bit i: layer i); all by default

    bool orthographic() const { return projection == CameraProjection::Orthographic; }
    float aspect() const;  // the Screen's width over height

    // Conversions for the Screen's current size. Screen points are pixels, origin bottom left, with
    // z the depth from the camera; viewport points are 0..1 across the screen.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    CameraView View() const;

    // The first active, enabled camera tagged "MainCamera", else the first active, enabled camera.
    static Camera* main();
    // Active, enabled cameras in drawing order (depth, then hierarchy order). From the cameras the
    // engine keeps as they are made and destroyed: no walk over the scene.
    static std::vector<Camera*> allCameras();
};

}  // namespace engine
