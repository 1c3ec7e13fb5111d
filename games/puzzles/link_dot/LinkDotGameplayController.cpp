/*
 * Runs a Link-Dot session from loading the stored level to showing the win or lose screen. Start
 * picks the level and the play mode and then creates the level from its template. A win comes in
 * through TransitionState, which starts WinSequence and so WinGame; a loss comes from the
 * countdown calling LoseGame. Both set isDoneGame, the shared latch that lets only the first
 * outcome count, and leave the end screen to a delayed routine. The next level is stored in
 * DelayWin, after its wait.
 */
#include "games/puzzles/link_dot/LinkDotGameplayController.h"

#include "core/game_manager/GameManager.h"
#include "core/helpers/Yielders.h"
#include "engine/core/Scene.h"
#include "engine/driver/Probes.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "games/common/Counters.h"
#include "games/puzzles/link_dot/LinkDotLevel.h"
#include "games/puzzles/link_dot/OrnDrawing.h"
#include "games/puzzles/link_dot/UIConnectDot.h"
#include "services/analytics/Analytics.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace {
const char* StateName(GAMEPLAYSTATE state) {
    switch (state) {
        case GAMEPLAYSTATE::NONE:
            return "none";
        case GAMEPLAYSTATE::PLAYING:
            return "playing";
        case GAMEPLAYSTATE::WIN:
            return "win";
        case GAMEPLAYSTATE::LOSE:
            return "lose";
    }
    return "none";
}
}  // namespace

void LinkDotGameplayController::Awake() {
    // An instance already being destroyed does not block a new one, so a replacement can take over
    // before the old object is gone.
    if (Ins && Ins.get() != this && !Ins->IsDestroyPending()) {
        // One live controller: a second one goes at once.
        engine::Destroy(gameObject());
        return;
    }
    Ins = this;
    // Set only for the instance that took over Ins. Start checks it, which keeps a rejected
    // duplicate from loading a level or starting the countdown.
    registered_ = true;
    // LoseGame sets isDoneGame but leaves the state at PLAYING, so that combination is published
    // as "lose". A win through TransitionState has already changed the state to WIN by the time
    // isDoneGame is set.
    engine::Probes::Publish(*this, "state", [this] {
        return engine::ProbeValue{std::string(
            isDoneGame && _gamePlayState == GAMEPLAYSTATE::PLAYING ? "lose" : StateName(_gamePlayState))};
    });
    engine::Probes::Publish(*this, "dots_left", [] {
        LevelLinkDotController* level = LevelLinkDotController::Ins.get();
        return engine::ProbeValue{level ? static_cast<double>(level->_numDot) : 0.0};
    });
    engine::Probes::Publish(*this, "drawing", [] {
        Ornithal::ORN_DrawingManager* manager = Ornithal::ORN_DrawingManager::Instance();
        return engine::ProbeValue{manager && manager->currentDrawing ? 1.0 : 0.0};
    });
    // Prefers the line being drawn. Otherwise it walks the list from the back to the newest
    // drawing that still exists, skipping empty references, and gives 0 if there is none.
    engine::Probes::Publish(*this, "line_points", [] {
        Ornithal::ORN_DrawingManager* manager = Ornithal::ORN_DrawingManager::Instance();
        if (!manager) return engine::ProbeValue{0.0};
        if (manager->currentDrawing)
            return engine::ProbeValue{static_cast<double>(manager->currentDrawing->pointsCount)};
        for (auto it = manager->drawingList.rbegin(); it != manager->drawingList.rend(); ++it)
            if (*it) return engine::ProbeValue{static_cast<double>((*it)->pointsCount)};
        return engine::ProbeValue{0.0};
    });
}

void LinkDotGameplayController::Start() {
    if (!registered_) return;
    // The key stays 0 until DelayWin stores 1, so the tutorial returns on each start until a level
    // has been won.
    if (engine::Prefs::GetInt(kTutKey, 0) == 0) {
        isStartTut = true;
        if (objTut) objTut->SetActive(true);
    } else if (objTut) {
        objTut->SetActive(false);
    }
    // The level has to be known before StartMode, which is given it counted from 1: lvl 0 goes in
    // as level 1. The mode in turn decides whether the retry button shows, as it is hidden in a
    // challenge.
    lvl = LoadCurrentLevelChallenge();
    const minigame::PlayMode mode =
        minigame::StartMode({missionTime.get(), nullptr}, playLog_,
                            {.level = lvl + 1,
                             .hideCountdownInNormal = true,
                             .finiteNormal = true,
                             .onTimeUp = minigame::Bound(*this, &LinkDotGameplayController::LoseGame)});
    isChallenge = mode == minigame::PlayMode::CHALLENGE;
    if (uIConnectDot && uIConnectDot->btnRetry) uIConnectDot->btnRetry->gameObject()->SetActive(!isChallenge);
    LoadLevel(lvl);
    if (uIConnectDot) uIConnectDot->Init(lvl);
}

void LinkDotGameplayController::OnDestroy() {
    // By now a newer controller may hold Ins; clearing it without this test would cut off the live
    // one.
    if (Ins.get() == this) Ins = nullptr;
}

int LinkDotGameplayController::LoadCurrentLevelChallenge() const {
    const int count = static_cast<int>(levelNew.size());
    // With no templates there is no valid place to look up or store. The 0 returned is then
    // refused by LoadLevel, which logs the error.
    if (count == 0) return 0;
    // A stored place outside the templates (an update with fewer levels, a damaged store) plays the
    // first, and the first is stored back.
    const minigame::LevelCounter counter(kLevelKey, count, 0);
    const int stored = engine::Prefs::GetInt(kLevelKey, 0);
    const int level = counter.Get();
    if (level != stored) counter.Set(level);
    return level;
}

void LinkDotGameplayController::SaveLevelChallenge(int level) const {
    engine::Prefs::SetInt(kLevelKey, level);
}

void LinkDotGameplayController::LoadLevel(int numIndex) {
    // The old level goes first and the reference is cleared at once, so a refused index leaves no
    // pointer to a level being destroyed.
    if (levelClone) {
        engine::Destroy(levelClone->gameObject());
        levelClone = nullptr;
    }
    if (numIndex < 0 || numIndex >= static_cast<int>(levelNew.size())) {
        engine::Log::Error("LinkDotGameplayController: no level template {}", numIndex);
        return;
    }
    engine::GameObject* level =
        engine::Templates::Instantiate(levelNew[static_cast<size_t>(numIndex)], transform());
    levelClone = level ? level->GetComponent<LevelLinkDotController>() : nullptr;
}

void LinkDotGameplayController::TransitionState(GAMEPLAYSTATE gameplayState) {
    // PLAYING is the only state that can be left, so a second call after a win changes nothing and
    // cannot start WinSequence twice.
    if (_gamePlayState != GAMEPLAYSTATE::PLAYING) return;
    _gamePlayState = gameplayState;
    if (gameplayState == GAMEPLAYSTATE::WIN) StartRoutine(WinSequence());
}

engine::Routine LinkDotGameplayController::WinSequence() {
    WinGame();
    engine::WaitForSecondsRealtime after(kWinSequenceSeconds);
    co_await after;
}

void LinkDotGameplayController::WinGame() {
    if (isDoneGame) return;
    Analytics::LogEndGameConnectDot(lvl, true);
    // Set before the routine and the screens are touched, so a countdown running out afterwards is
    // ignored by LoseGame.
    isDoneGame = true;
    StartRoutine(DelayWin());
    if (missionTime) {
        missionTime->SetStopTime();
        missionTime->gameObject()->SetActive(false);
    }
    if (objTut2) objTut2->SetActive(false);
    if (uIConnectDot) uIConnectDot->gameObject()->SetActive(false);
    minigame::CheerWin(minigame::WinCheer::EMOJI_BOTH_HUDS);
}

engine::Routine LinkDotGameplayController::DelayWin() {
    auto& wait = Yielders::Get(kWinScreenSeconds);
    co_await wait;
    // The first completed win ends the tutorial for later starts.
    engine::Prefs::SetInt(kTutKey, 1);
    if (uIGameWin) uIGameWin->Show(true, true);
    const int count = static_cast<int>(levelNew.size());
    // After the last level play wraps to the first: with 10 templates, lvl 8 stores 9 and lvl 9
    // stores 0.
    const int next = lvl + 1 < count ? lvl + 1 : 0;
    SaveLevelChallenge(next);
    if (!isChallenge) playLog_.LogEnd(next);
}

void LinkDotGameplayController::LoseGame() {
    // Running out of time loses only in a challenge; in normal play the call has no effect.
    if (isDoneGame || !isChallenge) return;
    if (missionTime) missionTime->SetStopTime();
    isDoneGame = true;
    StartRoutine(DelayLose());
}

engine::Routine LinkDotGameplayController::DelayLose() {
    auto& wait = Yielders::Get(kLoseScreenSeconds);
    co_await wait;
    if (uIGameLose) uIGameLose->Show(true);
}

void LinkDotGameplayController::TurnOffTut() {
    // Only the first call after a start with the tutorial does anything, so it can be called
    // repeatedly at no cost.
    if (!isStartTut) return;
    isStartTut = false;
    if (objTut) objTut->SetActive(false);
}
