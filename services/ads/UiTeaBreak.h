#pragma once
// The tea break before an in-game interstitial: a full-screen overlay that freezes the game (time
// scale 0), counts down "3", "2", "1" over 2.5 s of unscaled time with a draining ring, shows the
// interstitial, and lets the game run again 0.5 s of real time later (time scale 1). It starts only
// when an interstitial is loaded, so the countdown never leads to nothing.
//
// The time scale it takes is always given back: hiding or destroying the overlay mid-break restores it,
// and a request while a break runs is ignored.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UiTeaBreak : public engine::Behaviour {
public:
    // The overlay created last.
    static inline engine::Ref<UiTeaBreak> Instance;
    static constexpr float kDuration = 2.5f;
    static constexpr float kResumeSeconds = 0.5f;
    static constexpr int kSortingOrder = 900;

    UiTeaBreak() { Instance = this; }

    engine::Ref<engine::GameObject> teaBreakPanel;  // inactive except during a break
    engine::Ref<engine::Image> imgProgress;         // fill 1 at the start, 0 at the end
    engine::Ref<engine::Text> txtTeaBreakCountDown;

    void ShowTeaBreak(const std::string& placement);
    // From the start of the countdown until the game runs again.
    bool IsOnBreak() const { return holdsTimeScale_; }
    float Elapsed() const { return elapsed; }

    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowInter(float duration, std::string placement);
    void ShowCountdown();
    bool PanelShown() const;
    void EndBreak();

    float duration = kDuration;
    std::string placement;
    float elapsed = 0;  // unscaled seconds
    bool holdsTimeScale_ = false;
};
