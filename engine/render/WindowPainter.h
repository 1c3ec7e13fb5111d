#pragma once
// The window back end: a resizable SDL window whose 9:16 game screen is letterboxed with black bars.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlPainter.h"

struct SDL_Window;

namespace engine {

class WindowPainter : public SdlPainter {
public:
    static constexpr int kDefaultWindowWidth = 540;
    static constexpr int kDefaultWindowHeight = 960;

    // Starts SDL video and opens the window; null (and a log line) when there is no display.
    static std::unique_ptr<WindowPainter> Create(int windowWidth = kDefaultWindowWidth,
                                                 int windowHeight = kDefaultWindowHeight);
    ~WindowPainter() override;

    // Follows the window's size into the letterbox and the Screen. False while the window has no
    // area (minimised): skip the frame.
    bool FollowWindowSize();
    // Starts a picture: follows the size, paints the bars black and draws into the letterbox (which
    // the frame paints whole: it starts with a clear).
    bool BeginWindowFrame();
    // Shows the frame.
    void Present();
    // Whether the picture stays in the window's pixels from one frame to the next (the software
    // renderer draws straight into them), so a frame may draw only what changed.
    bool KeepsPicture() const { return keepsPicture_; }
    // Shows the parts of the letterbox a frame drew anew over the picture kept from before (whole
    // pixels, in the painter's y-up coordinates).
    void PresentAreas(const std::vector<Rect>& areas);
    // Sleeps until the next frame is due, at most 60 a second, on a schedule of exact frame times. A
    // frame that ran late makes the next waits shorter, down to none, until the schedule is met again
    // (a busy machine that wakes the game late costs no frames); more than kMaxFramesBehind late starts
    // the schedule anew rather than rushing through a long stall.
    void WaitForNextFrame();
    static constexpr int kMaxFramesBehind = 4;
    // The frame drawn since BeginWindowFrame, before Present, as a PNG of the game screen.
    bool SaveViewportPng(const std::string& path);
    SDL_Window* window() const { return window_; }
    // Whether presenting waits for the display's refresh, as QualitySettings::vSyncCount last asked
    // (followed at the end of each frame, for the next).
    bool vSync() const { return vSync_; }

protected:
    SDL_Surface* SoftwareTarget() override;

private:
    WindowPainter(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
    bool keepsPicture_ = false;
    bool vSync_ = true;
    void FollowVSync();
    std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace engine
