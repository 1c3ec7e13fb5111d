#pragma once
// The frame's picture: every camera's world objects, then the screen layers (the UI's canvases, the
// overlays) in their order. Back ends: a window drawn every frame in the Render phase, an offscreen
// surface drawn on demand (screenshots), or none. The window is shown a new picture only when the
// frame's drawing differs from the one on screen; a still screen costs no drawing at all.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"

namespace engine {

class OffscreenPainter;
class WindowPainter;

enum class RenderBackend { None, Window, Offscreen };

class Renderer {
public:
    // Opens the window (portrait 540 x 960 by default) and draws it every frame from now on.
    // False, with the back end left as none, when there is no display.
    static bool InitWindow(int windowWidth = 540, int windowHeight = 960);
    // A software surface of the screen's size; the Screen takes that size. False on a bad size.
    static bool InitOffscreen(int width, int height);
    static void InitNone();
    // Back to none, with no screen layers and the Screen at its default size.
    static void Shutdown();

    static RenderBackend backend();
    // The current back end's painter; with none, one that draws nothing but still measures text.
    static Painter& painter();
    static OffscreenPainter* offscreen();  // null unless offscreen
    static WindowPainter* window();        // null unless a window

    // Runtime::Reset() drops every system; the window back end calls this again to keep drawing.
    static void AttachToRuntime();

    // Screen layers from this order up are the device's own views over the app (ads, system dialogs,
    // notifications): on a phone they are not part of the app's picture of its screen.
    static constexpr int kDeviceLayerOrder = 900;

    // Draws the whole picture into a painter: cameras by depth, then the screen layers below
    // `belowLayerOrder` (all of them by default; kDeviceLayerOrder for the app's own picture).
    static void RenderFrame(Painter& painter, int belowLayerOrder = std::numeric_limits<int>::max());
    // One picture on the current back end now (a window also shows it, if it changed).
    static void Render();
    // The window draws its next frame even if nothing changed (it was uncovered, or its pixels lost).
    static void RedrawWindow();
    // Whether the window's last frame put a new picture on screen.
    static bool lastFrameDrawn();
    // Renders the current state and saves it as a PNG; false with no back end or on a write error.
    static bool Screenshot(const std::string& path);

    // A screen layer draws after the world, lower orders first (equal orders in registration order).
    static int AddScreenLayer(int order, std::function<void(Painter&)> draw);
    static void RemoveScreenLayer(int id);

    // World objects whose sprite (its picture's bounds, or its shape) lies under a screen point,
    // front to back: the reverse of drawing order across all cameras.
    static std::vector<GameObject*> ObjectsUnder(Vector2 screenPoint);

    // Where data/sprites is looked up (the source tree's data folder until set).
    static void SetDataDirectory(const std::string& directory);
    static const std::string& DataDirectory();

    static constexpr Color kNoCameraBackground{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace engine
