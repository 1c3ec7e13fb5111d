#pragma once
// Draws every active canvas and answers which UI element lies under a screen point.
//
// Canvas space is the reference resolution, 1080 x 1920 reference pixels with the origin at the
// bottom left, y up. It is scaled uniformly to the screen (scale = min(w/1080, h/1920)) and centred,
// so a screen of another shape gets bars on two sides and the layout never stretches.
//
// Draw order: canvases sorted by sortingOrder, then creation order; within a canvas, hierarchy order
// (a parent before its children, earlier siblings first). Hit testing is the reverse: the last-drawn
// raycast target under the point is the topmost. Layout (layout groups, content size fitters) is
// resolved before every draw and every hit test.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class RectTransform;

namespace ui {
constexpr float kReferenceWidth = 1080.f;
constexpr float kReferenceHeight = 1920.f;
}  // namespace ui

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;  // the canvas whose place in the draw order the element takes
    int sortingOrder = 0;
    int drawIndex = 0;  // position in the draw order (higher is drawn later, nearer the viewer)
};

class UISystem {
public:
    // The screen the canvases are scaled to, in pixels (1080 x 1920 until set).
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    // Screen pixels per reference pixel.
    static float ScaleFactor();
    // Where the canvas's bottom-left corner lies on the screen.
    static Vector2 CanvasOffset();
    static Vector2 CanvasToScreen(Vector2 canvasPoint);
    static Vector2 ScreenToCanvas(Vector2 screenPoint);
    static Rect CanvasRectToScreen(const Rect& canvasRect);

    // Draws all active canvases; the renderer calls this as a screen layer.
    static void Draw(Painter& painter);
    // Applies layout groups and content size fitters on every canvas (or one subtree).
    static void ResolveLayout();
    static void ResolveLayout(RectTransform* subtree);
    // Every raycast target under a screen point, topmost first.
    static std::vector<UIRaycastHit> Raycast(Vector2 screenPoint);

    // Text metrics in reference pixels: the injected measurer's when set; else the painter's while
    // drawing, remembered for layout and hit tests between draws, and estimated before the first draw.
    static Vector2 MeasureText(const std::string& utf8, float sizeRef, bool bold);
    using TextMeasurer = std::function<Vector2(const std::string& utf8, float sizeRef, bool bold)>;
    static void SetTextMeasurer(TextMeasurer measurer);
    // Names the measure MeasureText answers with now: the same value, the same sizes for the same text
    // and scale, so a text may keep its layout. 0 while the answers may change from call to call (no
    // measurer and no painter: estimates and remembered sizes).
    static uint64_t TextMetricsVersion();
    // Off, every text lays itself out anew each time it is asked (the reference the kept layouts are
    // tested against). On by default.
    static void SetTextCaching(bool on);
    // Pixel size of a sprite for SetNativeSize and preserveAspect: the injected query, else what the
    // painter reported while drawing, else {0,0}.
    static void SetSpriteSizeQuery(std::function<Vector2(const std::string&)> query);
    static Vector2 SpriteSize(const std::string& sprite);
    // The painter of the draw in progress (null outside Draw).
    static Painter* currentPainter();

    // Back to the defaults: a 1080 x 1920 screen, no injected queries, nothing remembered (tests).
    static void Reset();

    // Canvases register themselves while enabled.
    static void RegisterCanvas(Canvas* canvas);
    static void UnregisterCanvas(Canvas* canvas);
    // Canvases that take their own place in the draw order, in draw order.
    static std::vector<Canvas*> SortedCanvases();
};

}  // namespace engine
