#pragma once
// The full-screen transition cover shown while a mini-game scene loads or unloads: a mask that
// closes to a point over the screen and an icon that pops in the middle. Every tween runs on
// unscaled time, so the cover moves while the game is paused.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

class LoadingCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> objParent;   // the cover's root
    engine::Ref<engine::GameObject> icon;        // centre icon
    engine::Ref<engine::GameObject> circleMask;  // scale 0 covers the screen, a large scale reveals it

    // Fully in 0.45 s after the call; then actDone runs.
    void OpenLoading(std::function<void()> actDone = nullptr);
    // Gone 0.5 s after the call (objParent off); then actDone runs.
    void CloseLoading(std::function<void()> actDone = nullptr);

    void Start() override {}

private:
    // A new open or close takes over from the running one: the old tweens die, but the callers that
    // were waiting on them stay queued and are told when the cover settles in its new state.
    void StopCoverTweens();
    void RunPendingDone();
    bool Wired() const;
    std::vector<std::function<void()>> pendingDone_;
};
