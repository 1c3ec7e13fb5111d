#pragma once
// The revive offer between running out of time and the lose screen: a five-second countdown drawn as a
// ring that empties, a revive button (free the first time for a game, behind a rewarded video after
// that) and a no-thanks button. Toilet picking, the crazy toilet, the elastic games and the levelled tap
// game open it, each under its own game name.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

namespace ToiletPicking {

class UiRevive : public UICanvas {
public:
    static constexpr float kStepSeconds = 1.25f;
    static constexpr float kShortStepSeconds = 1.f;  // after "3"
    static constexpr float kLastSeconds = 0.5f;      // "0" stands this long
    static constexpr const char* kFreeSuffix = "_first_time_free";
    static constexpr const char* kVideoPrefix = "_video_revive_";

    std::string minigameName;  // names the game in its keys and its video placement
    engine::Ref<engine::GameObject> imgVideo;
    engine::Ref<engine::Image> imgCountdownFill;
    engine::Ref<engine::Text> txtCountdownTime;
    engine::Ref<engine::Button> btnRevive;
    engine::Ref<engine::Button> btnNoThanks;
    engine::Event<> OnRevive;
    engine::Event<> OnLose;

    void Show(bool isShown, bool isShowAni) override;

    bool GetFirstTimeFree() const;
    void SetFirstTimeFree() const;
    std::string FreeKey() const { return minigameName + kFreeSuffix; }
    std::string VideoPlacement() const { return kVideoPrefix + minigameName; }

    void OnClickBtnRevive();
    void OnClickBtnNoThanks();
    bool IsCountingDown() const { return countdown_.IsRunning(); }

private:
    engine::Routine Countdown();
    void StopCountdown();
    void Accept();
    engine::RoutineHandle countdown_;
    engine::Tween fill_;
};

// The offer's view under `parent` (a full-screen layer that takes every press), closed; the caller
// subscribes to OnRevive and OnLose.
UiRevive* BuildUiRevive(engine::Transform* parent, const std::string& minigameName);

}  // namespace ToiletPicking
