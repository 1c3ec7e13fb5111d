#pragma once
// The window or headless presentation: rendering, input, audio and the driver steps that act on them.
union SDL_Event;

class Presentation {
public:
    bool Init(bool headless, int windowWidth = 540, int windowHeight = 960);
    // Window: handles pending events; false when the player closed the window.
    bool PumpEvents();
    // Window: the real seconds since the previous frame (the window back end caps the rate).
    double WaitForNextFrame();
    void Shutdown();

private:
    void InstallUi();               // the UI's canvases as a screen layer, the event system, input
    void FeedEvent(const SDL_Event* event);
    bool headless_ = true;
};
