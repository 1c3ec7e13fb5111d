#pragma once
// Two small device services: the vibration motor, whose calls are recorded (a desktop has none), and
// the screen's sleep timeout, which the voice games hold off while they listen.
#include <vector>

namespace platform {

struct VibrationCall {
    double at = 0;  // monotonic seconds
    int milliseconds = 0;
};

// The game's one haptics call: every vibration goes through Device::Vibration().
class Haptics {
public:
    // Readies the motor once at start-up; vibrations asked for before it still run (a desktop has no
    // motor to ready).
    void Initialize();
    bool initialized() const { return initialized_; }

    void Vibrate(int milliseconds = 400);
    const std::vector<VibrationCall>& Calls() const { return calls_; }
    std::vector<int> Lengths() const;  // milliseconds of each call, in order
    void ClearCalls() { calls_.clear(); }

private:
    bool initialized_ = false;
    std::vector<VibrationCall> calls_;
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
