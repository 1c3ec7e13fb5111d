#pragma once
// The game's screen: a 9:16 portrait picture. In a window it is the letterboxed viewport (black bars
// around it); offscreen it is the whole surface; with no back end it is a size tests may set.
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kAspect = 9.f / 16.f;  // width over height

    // The screen in pixels.
    static int width();
    static int height();
    // Sets the screen's size directly (headless and offscreen); the window then matches it exactly.
    static void SetSize(int width, int height);

    // The window back end reports its drawable size; the screen becomes the largest 9:16 rectangle
    // centred in it.
    static void SetWindowSize(int windowWidth, int windowHeight);
    static int windowWidth();
    static int windowHeight();

    // The letterbox inside the window, in window pixels as SDL reports them: x, y is the corner
    // nearest the window's top left, y grows downwards.
    static Rect Viewport();
    // The 9:16 letterbox for any window size (whole pixels, centred).
    static Rect LetterboxFor(int windowWidth, int windowHeight);

    // A window pixel (SDL's y-down mouse position) to screen pixels (origin bottom left, y up).
    // The pixel is taken at its centre; points on the black bars map outside the screen.
    static Vector2 WindowToScreen(Vector2 windowPixel);
    static bool ContainsWindowPoint(Vector2 windowPixel);

    // Back to 1080 x 1920 with no window.
    static void Reset();
};

}  // namespace engine
