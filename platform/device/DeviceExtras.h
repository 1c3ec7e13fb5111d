#pragma once
// Two small device services: the vibration motor, whose calls are recorded (a desktop has none), and
// the screen's sleep timeout, which the voice games hold off while they listen.
#include <vector>

namespace platform {

struct VibrationCall {
    double at = 0;  // monotonic seconds
    int milliseconds = 0;
};

class Haptics {
public:
    // Readies the motor once a launch; the game does it at start, before any vibration.
    void Init() { ++initCount_; }
    int initCount() const { return initCount_; }
    void Vibrate(int milliseconds = 400);
    const std::vector<VibrationCall>& Calls() const { return calls_; }

private:
    std::vector<VibrationCall> calls_;
    int initCount_ = 0;
};

class ScreenSleep {
public:
    // Never: the screen stays on; otherwise it sleeps after the system's timeout. In a window this
    // holds off the desktop's screen saver.
    void SetNeverSleep(bool never);
    bool neverSleep() const { return neverSleep_; }

private:
    bool neverSleep_ = false;
};

}  // namespace platform
