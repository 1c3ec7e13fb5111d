#include "ui/mission/MissionCount.h"

#include <string>

#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace {
void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}
}  // namespace

void MissionCount::Init(bool isCustom) {
    SetShown(txtNumNowNormal, false);
    SetShown(txtNumNowMission, true);
    numNow = 0;
    if (numMax < numMin)
        engine::Log::Error("MissionCount '{}': the target range [{}, {}) is inverted; the target is {}",
                           gameObject()->name, numMin, numMax, numMin);
    // An empty range (some games author 16 and 16) gives numMin.
    numMission = engine::Random::Range(numMin, numMax);
    if (txtMission)
        txtMission->text = isCustom ? std::to_string(numMission) : "/ " + std::to_string(numMission);
}

void MissionCount::CheckMissionDone() {
    ++numNow;
    if (numNow >= numMission && ActionMissionDone.listenerCount() > 0) ActionMissionDone.Invoke();
    const engine::Ref<engine::Text>& countText = onlyCount_ ? txtNumNowNormal : txtNumNowMission;
    if (countText) countText->text = std::to_string(numNow);
}

// The target keeps its value (0 before any Init), so the done action runs on every count from here on.
void MissionCount::OnlyCount() {
    SetShown(txtMission, false);
    // The count moves to the normal-mode text, and that is the one on screen.
    SetShown(txtNumNowMission, false);
    SetShown(txtNumNowNormal, true);
    ActionMissionDone.AddListener([] {});
    onlyCount_ = true;
}
