/*
 * Runs one round in which each tap sends the waiting pin to the pole while cats move about. Start
 * spawns the first pin, hooks up the cats and sets up the mission; after that a tap leads from
 * Update to MovePin, and the pin's ActMoveDone leads to PinMoveDone, which counts it and spawns
 * the next. A cat hit, the time running out or the mission being done ends the round. Whichever
 * comes first sets END_GAME, which shuts out the other two, and starts WaitShowEndGame.
 */
#include "games/puzzles/pin_wood/LevelPinWoodController.h"

#include <cmath>
#include <limits>

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "games/common/skin_choosers/SkinChoosers.h"
#include "games/puzzles/pin_wood/PinWoodPieces.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

using PinState = PinWoodGame::GameState;

const char* PinWoodGame::ToString(PinWoodGame::GameState state) {
    switch (state) {
        case PinState::LOBBY:
            return "LOBBY";
        case PinState::IN_GAME:
            return "IN_GAME";
        case PinState::END_GAME:
            return "END_GAME";
    }
    // Reached only by a value outside the enum, which then reads as LOBBY.
    return "LOBBY";
}

void LevelPinWoodController::Awake() {
    LevelManager::Awake();
    Ins = this;
    // The probes capture this and read the fields when asked, so they report current values, not
    // those at Awake.
    engine::Probes::Publish(*this, "state",
                            [this] { return engine::ProbeValue{std::string(ToString(currentGameState))}; });
    engine::Probes::Publish(*this, "pins", [this] { return engine::ProbeValue{static_cast<double>(pinsInPole)}; });
    engine::Probes::Publish(*this, "target", [this] {
        return engine::ProbeValue{missionCount ? static_cast<double>(missionCount->numMission) : 0.0};
    });
    engine::Probes::Publish(*this, "pin_ready", [this] { return engine::ProbeValue{pinCurrent ? 1.0 : 0.0}; });
    engine::Probes::Publish(*this, "cat_gap", [this] { return engine::ProbeValue{static_cast<double>(CatGap())}; });
}

void LevelPinWoodController::Start() {
    LevelManager::Start();
    if (!wood || !missionTime || !missionCount) {
        engine::Log::Error("LevelPinWoodController: the scene lacks its pole or its mission widgets");
        // END_GAME makes Update ignore taps, so a scene without these parts stays idle instead of
        // reaching for them.
        currentGameState = PinState::END_GAME;
        return;
    }
    SpawnPin();
    currentGameState = PinState::LOBBY;
    for (auto& cat : listCats) {
        if (!cat) continue;
        cat->parentDie = wood->transform();
        cat->ActHitCat.AddListener(this, [this] { OnHitCat(); });
    }
    const bool won = engine::Prefs::GetInt(kWinKey, 0) != 0;
    // Until a win is stored under kWinKey, both ends of the range are the same number. They are
    // set before StartMode receives the mission widget.
    if (!won) missionCount->numMin = missionCount->numMax = kFirstVisitTarget;
    const minigame::PlayMode mode =
        minigame::StartMode({missionTime.get(), missionCount.get()}, playLog_,
                            {.challengeTarget = true,
                             .countdownInNormal = true,
                             .targetInNormal = true,
                             .finiteNormal = true,
                             .onTimeUp = minigame::Bound(*this, &LevelPinWoodController::TimeOut),
                             .onMissionDone = minigame::Bound(*this, &LevelPinWoodController::OnMissionDone)});
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
    // The campaign's bar across the top holds the level and its buttons where the target shows in
    // normal mode: the target goes under the countdown there.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(missionCount->transform()); rect && isChallenge)
        rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2{0, -kChallengeTargetDrop});
    // Runs after StartMode so that it builds for the target the mission has by then, and before
    // pointDich is read for placing the pole.
    wood->BuildCandy(missionCount->numMission);
    // The pole stands with the first pin's place on the pins' line: the pins run down from there to
    // its foot, which comes out of the ground with the last of them.
    engine::Vector3 at = wood->transform()->position();
    const float marker = wood->pointDich ? wood->pointDich->localPosition().y
                                         : PinWoodGame::Wood::MarkerHeight(missionCount->numMission);
    // With posStart.y at -2 and the marker at 3, the pole goes to y = -5.
    wood->transform()->SetPosition({at.x, posStart.y - marker, at.z});
    // The skin chooser is offered only in normal mode and only after a first win.
    if (isChallenge || !won || !uIChooseSkinPinWood) return;
    uIChooseSkinPinWood->Show(true, true);
    uIChooseSkinPinWood->Init();
    // The chooser lets the countdown run again when it closes; Init closes it at once when it has
    // nothing to offer, so the countdown stops only while it stays open.
    if (uIChooseSkinPinWood->numThemeOne >= 0) missionTime->SetStopTime();
}

void LevelPinWoodController::OnDestroy() {
    LevelManager::OnDestroy();
    // Cleared only if it is still this controller, so one that took over Ins in its own Awake is
    // kept.
    if (Ins.get() == this) Ins = nullptr;
    playLog_.LogOnLeaving();
}

void LevelPinWoodController::ChangeSkinLiveAnimalAll(int numChange) {
    numSkinNow = numChange;
    // Each skin set spans three numbers: with numChange 2, the cat at index 1 gets skin 7. An
    // empty slot still uses up its index.
    for (size_t i = 0; i < listCats.size(); ++i)
        if (listCats[i]) listCats[i]->ChangeSkin(static_cast<int>(i) + 3 * numChange);
}

// Puts a new pin at posStart and makes it the waiting one. If the template gives no pin,
// pinCurrent is left as it was, which after MovePin is null, so taps then move nothing.
void LevelPinWoodController::SpawnPin() {
    engine::GameObject* copy = engine::Templates::Instantiate(pinTemplate, transform());
    PinWoodGame::Pin* pin = copy ? copy->GetComponent<PinWoodGame::Pin>() : nullptr;
    if (!pin) {
        engine::Log::Error("LevelPinWoodController: template '{}' gives no pin", pinTemplate);
        if (copy) engine::Destroy(copy);
        return;
    }
    copy->transform()->SetPosition(posStart);
    pin->Init(wood ? wood->transform() : nullptr);
    pin->ActMoveDone.AddListener(this, [this] { PinMoveDone(); });
    pinCurrent = pin;
    // The pin is the final one when a single pin is still needed, as with a target of 8 and 7
    // done.
    if (missionCount && missionCount->numMission == missionCount->numNow + 1) pin->ChangeFinalPin();
}

void LevelPinWoodController::StartMoveCat() {
    for (auto& cat : listCats)
        if (cat) cat->StartGame();
    if (finger) finger->SetActive(false);
}

void LevelPinWoodController::MovePin() {
    if (!pinCurrent) return;
    pinCurrent->Move();
    // Forgetting the pin once it is sent keeps a second tap from moving it again; the next one
    // arrives through PinMoveDone.
    pinCurrent = nullptr;
}

void LevelPinWoodController::Update() {
    if (currentGameState == PinState::END_GAME || !minigame::IsTap()) return;
    // The first tap both sets the cats going and sends the first pin.
    if (currentGameState == PinState::LOBBY) StartMoveCat();
    MovePin();  // a tap while a pin flies finds none waiting
    currentGameState = PinState::IN_GAME;
}

void LevelPinWoodController::PinMoveDone() {
    ++pinsInPole;
    // Counted before SpawnPin, whose final-pin test reads the mission's numbers.
    if (missionCount) missionCount->CheckMissionDone();
    if (wood) wood->Move();
    SpawnPin();
    minigame::HapticPulse(kPulseMs);
    if (PinWoodGame::SoundManager* sound = PinWoodGame::SoundManager::Instance.get()) sound->PlaySoundPinHit();
}

void LevelPinWoodController::OnHitCat() {
    // More than one cat can report a hit, and the round may already be over; only the first ending
    // may start the routine, or two end screens would follow.
    if (currentGameState == PinState::END_GAME) return;
    currentGameState = PinState::END_GAME;
    if (PinWoodGame::SoundManager* sound = PinWoodGame::SoundManager::Instance.get()) sound->PlaySoundCatHit();
    minigame::HapticPulse(kPulseMs);
    StartRoutine(WaitShowEndGame(false));
}

void LevelPinWoodController::TimeOut() {
    if (currentGameState == PinState::END_GAME) return;
    currentGameState = PinState::END_GAME;
    StartRoutine(WaitShowEndGame(false));
}

void LevelPinWoodController::OnMissionDone() {
    // The last pin can land after a hit or after the time ran out; the round then stays lost.
    if (currentGameState == PinState::END_GAME) return;
    currentGameState = PinState::END_GAME;
    if (missionTime) missionTime->SetStopTime();
    StartRoutine(WaitShowEndGame(true));
}

// Shared ending for wins and losses: the countdown goes away at once, and the screen follows after
// kEndScreenSeconds. A win shows uiWin in both modes, while a loss shows uiLose in a challenge and
// uiLoseNormal otherwise.
engine::Routine LevelPinWoodController::WaitShowEndGame(bool isWin) {
    if (missionTime) missionTime->StopAndHide();
    if (isWin) {
        minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
        // Set before the wait, so the win counts even if the scene is left before the win screen
        // appears. The next Start then no longer forces the first-visit target.
        engine::Prefs::SetInt(kWinKey, 1);
    }
    auto& wait = Yielders::Get(kEndScreenSeconds);
    co_await wait;
    minigame::CountFirstPlay();
    // Fetched after the wait, so no raw pointer is held while the routine is suspended.
    GameManager* controller = minigame::Controller();
    if (isWin) {
        if (uiWin) uiWin->Show(true, true);
        // The end of play is logged here for normal mode only; OnDestroy makes the log's other
        // call, for leaving.
        if (!isChallenge) playLog_.LogEnd();
        co_return;
    }
    if (isChallenge) {
        if (uiLose) uiLose->Show(true);
        co_return;
    }
    if (uiLoseNormal) uiLoseNormal->Show(true);
    if (controller) {
        // The play time is stopped before TimePlay is read for the event.
        controller->StopStartCountTime();
        Analytics::LogEventLevelLose(0, controller->TimePlay, minigame::ModeName());
    }
}

// Signed height of the nearest living cat above the pins' start line, negative when it is below.
// Nearness goes by absolute value, so gaps of 3 and -1.5 give -1.5. With no living cat the result
// is 1000.
float LevelPinWoodController::CatGap() const {
    float nearest = std::numeric_limits<float>::max();
    for (const auto& cat : listCats) {
        if (!cat || cat->isDead) continue;
        const float gap = cat->transform()->position().y - posStart.y;
        if (std::fabs(gap) < std::fabs(nearest)) nearest = gap;
    }
    return nearest == std::numeric_limits<float>::max() ? 1000.f : nearest;
}
