#pragma once
// Pin wood: a pole stands in the middle of the scene with cats hopping beside it. Each tap shoots the
// waiting pin sideways into the pole; the pole rises one step and the next pin waits. The target
// number of pins wins; a pin striking a cat, or the countdown running out, loses. The countdown and
// the target run in both modes; after the first win every normal-mode visit opens the cats' skin
// chooser first. The scene's root is its own level manager.
#include <string>
#include <vector>

#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "games/common/MiniGame.h"
#include "ui/mission/MissionTime.h"  // the skin chooser lets the countdown run again through it

class MissionCount;
class UIGameWin;
class UIGameLose;
class UILoseNormal;
class UIChooseSkinPinWood;

namespace PinWoodGame {
class Cat;
class Pin;
class Wood;

enum class GameState { LOBBY = 0, IN_GAME = 1, END_GAME = 2 };
const char* ToString(GameState state);
}  // namespace PinWoodGame

class LevelPinWoodController : public LevelManager {
public:
    static inline engine::Ref<LevelPinWoodController> Ins;

    static constexpr const char* kWinKey = "WinPinWood";
    static constexpr int kFirstVisitTarget = 16;  // until the first win every visit asks exactly this
    static constexpr float kEndScreenSeconds = 1.5f;
    static constexpr int kPulseMs = 70;
    static constexpr int kLastPinOrder = 12;  // the target's last pin is drawn over the cats
    static constexpr float kChallengeTargetDrop = 290;  // reference pixels: below the campaign's bar

    std::string pinTemplate;  // the pin's template name
    engine::Vector3 posStart;  // where the waiting pin lies; its y is the pins' line
    engine::Ref<PinWoodGame::Wood> wood;
    std::vector<engine::Ref<PinWoodGame::Cat>> listCats;
    engine::Ref<UIGameWin> uiWin;
    engine::Ref<UIGameLose> uiLose;
    engine::Ref<UILoseNormal> uiLoseNormal;
    engine::Ref<MissionTime> missionTime;
    engine::Ref<MissionCount> missionCount;
    engine::Ref<engine::GameObject> finger;
    engine::Ref<PinWoodGame::Pin> pinCurrent;
    PinWoodGame::GameState currentGameState = PinWoodGame::GameState::LOBBY;
    engine::Ref<UIChooseSkinPinWood> uIChooseSkinPinWood;
    int numSkinNow = 0;  // the theme the cats wear
    int pinsInPole = 0;
    bool isChallenge = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void StartLevel() override {}

    // The chooser's pick: cat i wears living picture i + 3 x numChange.
    void ChangeSkinLiveAnimalAll(int numChange);
    void SpawnPin();
    void StartMoveCat();
    void MovePin();
    void PinMoveDone();
    void OnHitCat();
    void TimeOut();
    void OnMissionDone();

    // The nearest living cat's height above the pins' line (negative below); a large number when
    // no cat lives.
    float CatGap() const;

private:
    engine::Routine WaitShowEndGame(bool isWin);
    minigame::EndlessPlayLog playLog_;
};
