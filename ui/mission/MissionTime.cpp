/*
 * Counts a time limit down frame by frame, shows it as minutes and seconds, and brings on the loss
 * when it runs out. Init fills numTimeNow from numTime and clears isGameLose; Update then
 * subtracts the frame time until the count is below zero and hands over to Expire, which sets
 * isGameLose again. That one flag halts Update for expiry and SetStopTime alike, while the
 * remaining time stays in numTimeNow for SetResumeTime to go on from.
 */
#include "ui/mission/MissionTime.h"

#include <fmt/format.h>

#include <cmath>

#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "ui/end_screens/LoseScreens.h"

// 75.9 reads 01:15, and 6000 reads 100:00 because minutes are not carried into hours. NaN and
// infinity also read 00:00, since casting them to long is undefined.
std::string MissionTime::FormatTime(float seconds) {
    // Truncated toward zero; a count that went below zero reads as 00:00.
    const long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void MissionTime::Awake() {
    RememberAuthoredColor();
}

// The colour Init goes back to after a warning.
void MissionTime::RememberAuthoredColor() {
    // Read once: a later read could take kWarningColor for the authored colour.
    if (txtTime && !colorRead_) {
        authoredColor_ = txtTime->color;
        colorRead_ = true;
    }
}

void MissionTime::Init() {
    RememberAuthoredColor();  // Init may come before the widget was ever active
    // A round restarted within the second after expiry must not get the previous round's lose
    // screen.
    pendingLoseScreen_.Stop();
    isGameLose = false;
    isOnly5s = false;
    if (txtTime) txtTime->color = authoredColor_;
    numTimeNow = numTime;
    ShowTime(numTime);
}

void MissionTime::Update() {
    if (isGameLose) return;
    // The test comes before this frame's step: expiry shows on the first frame after the count went below 0.
    if (numTimeNow < 0) {
        Expire();
        return;
    }
    numTimeNow -= engine::Time::deltaTime;
    ShowTime(numTimeNow);
    if (numTimeNow < kWarningBelow && !isOnly5s && !isNotOnly5s) {
        isOnly5s = true;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound5sOnly();
        if (txtTime) txtTime->color = kWarningColor;
    }
}

void MissionTime::Expire() {
    isGameLose = true;
    if (isOnlyCount) return;
    // The routine is started before the listeners run, so a listener that calls Init still cancels
    // the lose screen.
    if (!isNotOnly5s && !isNoLoseScreen) ShowUILose();
    if (ActionLoseGame.listenerCount() > 0) ActionLoseGame.Invoke();
}

void MissionTime::ShowUILose() {
    pendingLoseScreen_ = StartRoutine(OpenLoseScreenAfterDelay());
}

engine::Routine MissionTime::OpenLoseScreenAfterDelay() {
    auto wait = engine::WaitForSeconds(kLoseScreenDelay);
    co_await wait;
    // The mode is read after the wait, not at expiry; without a GameManager the level counts as
    // normal.
    GameManager* controller = GameManager::Instance.get();
    const bool challenge = controller && controller->typeLevelPlay == TypeLevelPlay::CHALLENGE;
    if (challenge) {
        if (uIGameLose) uIGameLose->Show(true);
    } else if (uILoseNormal) {
        uILoseNormal->Show(true);
    } else {
        engine::Log::Error("MissionTime '{}': the time ran out, but the scene has no normal lose screen",
                           gameObject()->name);
    }
}

void MissionTime::SetStopTime() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopFxSound2();
    isGameLose = true;
}

void MissionTime::StopAndHide() {
    const bool ranOut = numTimeNow < 0;
    SetStopTime();
    // Stopped with 12 seconds left, the whole object goes; at -0.01 the object stays active and
    // its children go, because OpenLoseScreenAfterDelay runs on it.
    if (!ranOut) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Transform* widget = transform();
    for (int i = 0; i < widget->childCount(); ++i) widget->GetChild(i)->gameObject()->SetActive(false);
}

void MissionTime::SetResumeTime() {
    isGameLose = false;
}

void MissionTime::SetNotOnly5s() {
    isNotOnly5s = true;
}

void MissionTime::SetOnlyCout() {
    isOnlyCount = true;
}

void MissionTime::NoAction() {
    ActionLoseGame.AddListener([] {});
}

void MissionTime::ShowTime(float seconds) {
    if (txtTime) txtTime->text = FormatTime(seconds);
}
