/*
 * Holds the window's size and the viewport, the part of the window the picture fills, and maps
 * window pixels to screen points. SetSize makes the viewport the whole window, while SetWindowSize
 * fits one of fixed aspect inside it. Sizes and point conversions read the viewport, so they
 * follow whichever was called last.
 */
#include "engine/render/Screen.h"

#include <cmath>

namespace engine {
namespace {

struct ScreenState {
    int windowWidth = Screen::kDefaultWidth, windowHeight = Screen::kDefaultHeight;
    Rect viewport{0, 0, Screen::kDefaultWidth, Screen::kDefaultHeight};
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return static_cast<int>(State().viewport.width);
}
int Screen::height() {
    return static_cast<int>(State().viewport.height);
}
int Screen::windowWidth() {
    return State().windowWidth;
}
int Screen::windowHeight() {
    return State().windowHeight;
}
Rect Screen::Viewport() {
    return State().viewport;
}

void Screen::SetSize(int width, int height) {
    auto& state = State();
    width = std::max(width, 1);
    height = std::max(height, 1);
    state.windowWidth = width;
    state.windowHeight = height;
    state.viewport = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

Rect Screen::LetterboxFor(int windowWidth, int windowHeight) {
    windowWidth = std::max(windowWidth, 1);
    // At least 1, so the ratio below does not divide by zero.
    windowHeight = std::max(windowHeight, 1);
    int w = windowWidth, h = windowHeight;
    if (static_cast<float>(windowWidth) / windowHeight > kAspect)
        w = std::max(1, static_cast<int>(std::lround(windowHeight * kAspect)));  // bars left and right
    else
        h = std::max(1, static_cast<int>(std::lround(windowWidth / kAspect)));  // bars above and below
    // Whole-pixel halves: with 5 pixels to spare, the first bar gets 2 and the second 3.
    return {static_cast<float>((windowWidth - w) / 2), static_cast<float>((windowHeight - h) / 2),
            static_cast<float>(w), static_cast<float>(h)};
}

void Screen::SetWindowSize(int windowWidth, int windowHeight) {
    auto& state = State();
    state.windowWidth = std::max(windowWidth, 1);
    state.windowHeight = std::max(windowHeight, 1);
    state.viewport = LetterboxFor(windowWidth, windowHeight);
}

Vector2 Screen::WindowToScreen(Vector2 windowPixel) {
    // SDL reports whole pixels; the point is taken at the pixel's centre so that the top row and the
    // left column land inside the screen.
    const Rect& v = State().viewport;
    // Window y grows downwards and screen y upwards: with a viewport at 0 and height 960, window
    // row 0 becomes 959.5 and row 959 becomes 0.5.
    return {windowPixel.x + 0.5f - v.x, v.height - (windowPixel.y + 0.5f - v.y)};
}

bool Screen::ContainsWindowPoint(Vector2 windowPixel) {
    Vector2 p = WindowToScreen(windowPixel);
    // Points on the bars fall outside: with the viewport starting at x 100, pixel 99 maps to -0.5
    // and pixel 100 to 0.5.
    return p.x >= 0 && p.y >= 0 && p.x < width() && p.y < height();
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
