#pragma once
// The challenge target counter: a target drawn from [numMin, numMax) and a count toward it; the done
// action runs on every count at or above the target. OnlyCount switches it to plain counting (normal
// mode), where the target is no longer shown.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

class MissionCount : public engine::Behaviour {
public:
    int numMin = 3, numMax = 6;  // authored; numMax is exclusive, and equal ends give numMin
    int numMission = 0;          // the target
    int numNow = 0;              // the count
    engine::Ref<engine::Text> txtMission;
    engine::Ref<engine::Text> txtNumNowMission;  // the count while counting toward the target
    engine::Ref<engine::Text> txtNumNowNormal;   // the count in plain counting
    engine::Event<> ActionMissionDone;

    // Draws the target and shows it: "/ 5", or the bare number when isCustom.
    void Init(bool isCustom = false);
    void CheckMissionDone();
    void OnlyCount();

private:
    bool onlyCount_ = false;  // the count goes to txtNumNowNormal
};
