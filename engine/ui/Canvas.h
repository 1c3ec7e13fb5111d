#pragma once
// A screen-space canvas: its subtree is drawn by UISystem at the reference resolution, scaled to the
// screen. Canvases draw in ascending sortingOrder (creation order breaks ties); a canvas nested in
// another draws as part of it unless it sets overrideSorting, which gives it its own place.
//
// A camera-space canvas (ui::CreateCameraCanvas) is laid out, drawn and hit-tested exactly like a
// screen canvas, and in addition lies in the world: it fills its camera's view `planeDistance` in front
// of it, so the world pose of anything under it is in world units (colliders on UI objects answer world
// point queries where the UI is drawn, and a UI object can be moved to a world point).
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Behaviour {
public:
    Canvas();
    int sortingOrder = 0;
    bool overrideSorting = false;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;    // camera space: the camera whose view the canvas fills
    float planeDistance = 100;  // camera space: world units in front of the camera

    // Camera space: the world point of a canvas point (reference pixels from the bottom left) and back.
    // A screen canvas answers in canvas space itself.
    Vector3 CanvasToWorld(Vector2 canvasPoint) const;
    Vector2 WorldToCanvas(Vector3 worldPoint) const;
    // World units per reference pixel (1 for a screen canvas).
    float WorldUnitsPerReferencePixel() const;

    RectTransform* rectTransform() const;
    // No canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose place in the draw order this one follows (itself when it sorts on its own).
    const Canvas* sortingCanvas() const;
    bool SortsOnItsOwn() const { return isRootCanvas() || overrideSorting; }
    uint64_t creationOrder() const { return creationOrder_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t creationOrder_;
};

// Keeps the plain object that holds a camera-space canvas where the canvas's view lies in the world:
// at the canvas's bottom-left corner, turned like the camera, scaled to world units per reference
// pixel. It follows the camera and the screen every frame.
class CanvasWorldPlacement : public Behaviour {
public:
    Ref<Canvas> canvas;
    void Place();
    void Awake() override { Place(); }
    void OnEnable() override { Place(); }
    void Update() override { Place(); }
    void LateUpdate() override { Place(); }
    int ExecutionOrder() const override { return -1000; }  // before the game moves anything in it
};

namespace ui {
// A camera-space canvas named `name` under a holder of the same name + " World" (itself under
// `parent`); returns the canvas object.
GameObject* CreateCameraCanvas(const std::string& name, Camera* camera, float planeDistance,
                               Transform* parent = nullptr);
}  // namespace ui

}  // namespace engine
