#pragma once
// Lays a level out: the player's guests in the waiting room, the level's rows on the row anchors its
// row count picks, each row of toilets centred on its anchor with a partition between neighbours, and
// the seated guests on their toilets. What it makes it announces through three events, which the level
// manager files.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "games/puzzles/toilet_picking/ToiletData.h"

class Guest;
class IContainer;
class Toilet;
class WaitingRoom;
namespace engine {
class Collider2D;
}

class LevelSpawner : public engine::Behaviour {
public:
    engine::Ref<WaitingRoom> waitingRoom;
    std::vector<engine::Ref<engine::Transform>> arrRows;  // three anchors, top first
    const D_ToiletGeneral* dataGeneral = nullptr;
    const D_ToiletLevel* dataLevel = nullptr;

    engine::Event<const InfoToiletSlot&> OnRegisterToilet;
    engine::Event<engine::Collider2D*, IContainer*> OnRegisterContainer;
    engine::Event<Guest*> OnRegisterGuest;

    void InitializeData(int level);
    // `onRegisterGuest` goes on every toilet's OnGuestEnter, `guestEnterNewContainer` on every player
    // guest's OnEnterNewContainer.
    void SpawnLevel(const std::function<void()>& onRegisterGuest,
                    const std::function<void(Guest*)>& guestEnterNewContainer);

    // The anchors a level of `rows` rows stands on, in row order: the middle one for one row, the
    // lower two for two, all three for three.
    static std::vector<int> RowAnchors(int rows);
    // A row's x offsets from its anchor: of each toilet, and of each partition between two.
    static std::vector<float> ToiletOffsets(int columns, float distance);
    static std::vector<float> WallOffsets(int columns, float distance);

private:
    void SpawnGuests(const std::function<void(Guest*)>& guestEnterNewContainer);
    void SpawnToilet(engine::Transform* row, int column, int rowIndex, float x,
                     const std::function<void()>& onRegisterGuest);
    void SetUpToilet(Toilet& toilet);
    Guest* MakeGuest(const std::string& prefab, engine::Transform* parent);
    int guestsMade_ = 0;
};
