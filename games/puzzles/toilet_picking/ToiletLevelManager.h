#pragma once
// Toilet picking's level manager: the level's guests by kind and its toilets by [column, row], the
// moods every guest shows after each drop, the seated guests' jumps, and the test for a won level.
// And the round around a level: the start panel, the level clock, the boosters, the revive offer, the
// camera's glide on a win and the end screens, with the level reached kept under "TOILETPICKING".
#include <optional>
#include <string>
#include <vector>

#include "core/game_manager/GameTypes.h"
#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "games/puzzles/toilet_picking/ToiletData.h"

class BoosterController;
class CollideHandler;
class LevelTimer;
class ToiletTutorial;
class UIGameWin;
class UILoseNormal;
class Guest;
class GuestMovingNpc;
class GuestNpc;
class GuestPlayer;
class IContainer;
class LevelSpawner;
class Toilet;
class ToiletPick_SoundStorage;
namespace engine {
class Collider2D;
}
namespace ToiletPicking {
class InteractManager;
class UiIngame;
class UiLobby;
class UiRevive;
}  // namespace ToiletPicking

class ToiletLevelManager : public LevelManager {
public:
    static inline engine::Ref<ToiletLevelManager> Instance;

    engine::Ref<ToiletPicking::InteractManager> interactManager;
    engine::Ref<LevelSpawner> levelSpawner;
    engine::Ref<ToiletPick_SoundStorage> soundStorage;
    engine::Ref<BoosterController> boosterController;
    engine::Ref<LevelTimer> levelTimer;
    engine::Ref<ToiletTutorial> firstTutorial, secondTutorial;
    engine::Ref<ToiletPicking::UiLobby> uiLobby;
    engine::Ref<ToiletPicking::UiIngame> uiIngame;
    engine::Ref<UIGameWin> uiGameWin;
    engine::Ref<UILoseNormal> uiLoseNormal;
    engine::Ref<ToiletPicking::UiRevive> uiRevive;
    engine::Vector3 defaultCamPos{0, 0, -10};
    engine::Vector3 endgameCamPos{0, 0, -10};
    static constexpr float kGlideSeconds = 0.5f;
    static constexpr float kWinScreenSeconds = 2.f;
    static constexpr const char* kHomePlacement = "inter_choose_home";

    std::vector<engine::Ref<GuestPlayer>> listGuestPlayer;
    std::vector<engine::Ref<GuestNpc>> listNpc;
    std::vector<engine::Ref<GuestMovingNpc>> listMovingNpc;
    std::vector<std::vector<engine::Ref<Toilet>>> matrixToilet;  // [column][row]
    engine::Ref<Guest> cachedLatestGuest;

    // What the ends of the level came to, in order.
    std::vector<LevelResult> endgameResults;
    // A result stands (won, or out of time with the revive offered): later ends are ignored, and a jump
    // that lands neither gives the board back nor judges it. A revive clears it.
    bool isGameDone = false;
    int levelIndex = 0;  // the index being played

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The round's start of the level of the stored index: music and flush, the tap mode, the level
    // built, its hint, the boosters, the HUD, the clock and the start logged.
    void StartLevel() override;
    // Builds and shows the level of a 0-based index: its data, empty lists and matrix, fresh input and
    // drop tables, the layout, the jumping guests' targets and listeners, and every guest's first mood.
    void StartLevelAt(int levelIndex);
    // The first end of a level: a loss offers the revive, a win glides the camera and opens the win
    // screen 2 s later.
    void Endgame(LevelResult levelResult);
    void ShowUiEndgame(LevelResult levelResult);
    void Revive();
    void ReviveTimeOut();
    void TimesUp();
    // The stored 0-based index; a damaged store below 0 reads as the first level.
    int GetLevel() const;
    void SetLevel(int level) const;
    void OnClickBtnBack();
    // lobby, playing, booster, jumping, won, revive, lost
    std::string StateName() const;

    // Filing what the level builder makes.
    void RegisterToilet(const InfoToiletSlot& info);
    void RegisterContainer(engine::Collider2D* collider, IContainer* container);
    void RegisterGuest(Guest* guest);

    void RefreshThoughts(Guest* latestGuest);
    bool IsRightSlot(const Toilet& toilet, Toilet*& leftToilet, Toilet*& rightToilet) const;
    bool IsComingGuestHere(const Toilet* toilet, const Guest* latestGuest) const;
    bool IsWin() const;
    void CheckWin();
    void CheckWhenAllDone();
    void RemoveGuestFromPlay(Guest* guest);

    // The toilet at [column, row], or null outside the matrix.
    Toilet* ToiletAt(int column, int row) const;

    ToiletPick_SoundStorage* SoundStorage() const;
    ToiletPicking::InteractManager* InteractManager() const;
    CollideHandler* Collide() const;
    LevelTimer* Timer() const;
    const std::vector<engine::Ref<GuestPlayer>>& ListGuestPlayer() const { return listGuestPlayer; }
    const std::vector<engine::Ref<GuestNpc>>& ListNpc() const { return listNpc; }
    const std::vector<engine::Ref<GuestMovingNpc>>& ListMovingNpc() const { return listMovingNpc; }
    const std::vector<std::vector<engine::Ref<Toilet>>>& MatrixToilet() const { return matrixToilet; }

    static constexpr const char* kGameName = "TOILETPICKING";

private:
    void PublishProbes();
    void ShowTutorialOf(int index, bool isOn);
    engine::Routine WinScreenAfter(float seconds);
    bool started_ = false;
    LevelResult shown_ = LevelResult::NotDecided;  // the end screen opened
};
