#pragma once
// Asks before a frame's rewarded video starts: the frame cell shows no video mark, so a tap alone must
// not start an ad. WATCH runs what the cell gave; NO THANKS closes the prompt and nothing happens.
#include <functional>

#include "engine/ui/Button.h"
#include "ui/UICanvas.h"

class ProfileVideoPrompt : public UICanvas {
public:
    engine::Ref<engine::Button> btnWatch;
    engine::Ref<engine::Button> btnNoThanks;

    void Awake() override;
    // Opens the prompt; `onWatch` runs once, if the player says yes.
    void Ask(std::function<void()> onWatch);
    void OnClickWatch();
    void OnClickNoThanks();

private:
    std::function<void()> onWatch_;
};
