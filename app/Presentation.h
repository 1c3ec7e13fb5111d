#pragma once
// The window or headless presentation: rendering, input, audio and the driver steps that act on them.
class Presentation {
public:
    bool Init(bool headless);
    // Window: handles pending events; false when the player closed the window.
    bool PumpEvents();
    // Window: waits for the next frame at the target rate; returns the elapsed real seconds.
    double WaitForNextFrame();
    void Shutdown();

private:
    bool headless_ = true;
};
