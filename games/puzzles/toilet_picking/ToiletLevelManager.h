#pragma once
// Toilet picking's level manager: the level's guests by kind and its toilets by [column, row], the
// moods every guest shows after each drop, the seated guests' jumps, and the test for a won level.
// The round around a level (its start panel, clock, boosters, revive and end screens) builds on this.
#include <optional>
#include <vector>

#include "core/game_manager/GameTypes.h"
#include "core/level/LevelManager.h"
#include "engine/core/GameObject.h"
#include "games/puzzles/toilet_picking/ToiletData.h"

class CollideHandler;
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
}

class ToiletLevelManager : public LevelManager {
public:
    static inline engine::Ref<ToiletLevelManager> Instance;

    engine::Ref<ToiletPicking::InteractManager> interactManager;
    engine::Ref<LevelSpawner> levelSpawner;
    engine::Ref<ToiletPick_SoundStorage> soundStorage;

    std::vector<engine::Ref<GuestPlayer>> listGuestPlayer;
    std::vector<engine::Ref<GuestNpc>> listNpc;
    std::vector<engine::Ref<GuestMovingNpc>> listMovingNpc;
    std::vector<std::vector<engine::Ref<Toilet>>> matrixToilet;  // [column][row]
    engine::Ref<Guest> cachedLatestGuest;

    // What the ends of the level came to, in order (the round's screens take them from here).
    std::vector<LevelResult> endgameResults;

    void Awake() override;
    void OnDestroy() override;

    // The level of the stored index.
    void StartLevel() override;
    // Builds and shows the level of a 0-based index: its data, empty lists and matrix, fresh input and
    // drop tables, the layout, the jumping guests' targets and listeners, and every guest's first mood.
    void StartLevelAt(int levelIndex);
    // The level ended: recorded for the round.
    void Endgame(LevelResult levelResult);
    int GetLevel() const;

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
    const std::vector<engine::Ref<GuestPlayer>>& ListGuestPlayer() const { return listGuestPlayer; }
    const std::vector<engine::Ref<GuestNpc>>& ListNpc() const { return listNpc; }
    const std::vector<engine::Ref<GuestMovingNpc>>& ListMovingNpc() const { return listMovingNpc; }
    const std::vector<std::vector<engine::Ref<Toilet>>>& MatrixToilet() const { return matrixToilet; }

    static constexpr const char* kGameName = "TOILETPICKING";

private:
    void PublishProbes();
};
