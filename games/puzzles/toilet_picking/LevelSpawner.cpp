/*
 * Builds one level of toilet rows and guests from the data InitializeData selects. SpawnLevel
 * fills the waiting room first, then switches on the row anchors the level needs and sets toilets
 * and partitions on them, each toilet going through SpawnToilet and then SetUpToilet. Waiting and
 * seated guests alike come from MakeGuest and share one name counter. Nothing is built until
 * dataGeneral and dataLevel are set.
 */
#include "games/puzzles/toilet_picking/LevelSpawner.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/util/Log.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/WaitingRoom.h"

void LevelSpawner::InitializeData(int level) {
    // GetLevelData returns a pointer into dataGeneral's own lists, so that data must outlive
    // dataLevel. Past the fixed levels it draws at random, so asking twice for the same number can
    // give two different levels.
    dataLevel = dataGeneral ? dataGeneral->GetLevelData(level) : nullptr;
}

std::vector<int> LevelSpawner::RowAnchors(int rows) {
    // Counts outside one to three are folded in: 0 or less gets the middle anchor, 4 or more gets
    // the same three as 3.
    if (rows <= 1) return {1};
    if (rows == 2) return {1, 2};
    return {0, 1, 2};
}

std::vector<float> LevelSpawner::ToiletOffsets(int columns, float distance) {
    std::vector<float> offsets;
    // Subtracting half the row's width puts the middle of the row on 0. Three toilets 2 apart give
    // -2, 0, 2; four give -3, -1, 1, 3.
    for (int c = 0; c < columns; ++c)
        offsets.push_back(static_cast<float>(c) * distance - static_cast<float>(columns - 1) * distance / 2);
    return offsets;
}

std::vector<float> LevelSpawner::WallOffsets(int columns, float distance) {
    std::vector<float> offsets;
    // A row has one partition fewer than it has toilets, so one column gives an empty list. Each
    // stands half a distance right of its left neighbour: three toilets 2 apart at -2, 0, 2 get
    // partitions at -1 and 1.
    for (int c = 0; c + 1 < columns; ++c)
        offsets.push_back(static_cast<float>(c) * distance - static_cast<float>(columns - 1) * distance / 2 +
                          distance / 2);
    return offsets;
}

Guest* LevelSpawner::MakeGuest(const std::string& prefab, engine::Transform* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(prefab, parent);
    Guest* guest = object ? object->GetComponent<Guest>() : nullptr;
    if (!guest) {
        engine::Log::Error("LevelSpawner: the template \"{}\" makes no guest", prefab);
        // An object without a Guest is destroyed here, so a caller that gets null has nothing to
        // clean up.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // The counter moves only on success, so a failed template leaves no gap in the names.
    object->name = "Guest_" + std::to_string(guestsMade_++);
    return guest;
}

void LevelSpawner::SpawnGuests(const std::function<void(Guest*)>& guestEnterNewContainer) {
    // Without a waiting room there are no places, so the loop body, which uses waitingRoom
    // unchecked, never runs.
    const int places = waitingRoom ? waitingRoom->NumberOfSlot() : 0;
    for (int i = 0; i < dataLevel->numberOfGuest && i < places; ++i) {
        Guest* guest = MakeGuest(dataGeneral->playerGuest, transform());
        // Each player guest uses this same template, so the first failure ends the loop with one
        // error instead of one per guest.
        if (!guest) return;
        // Added before the guest enters the waiting room, so an event raised by that first entry
        // would reach the listener too.
        if (guestEnterNewContainer) guest->OnEnterNewContainer.AddListener(guestEnterNewContainer);
        waitingRoom->EnterContainer(*guest);
        OnRegisterGuest.Invoke(guest);
    }
}

void LevelSpawner::SpawnLevel(const std::function<void()>& onRegisterGuest,
                              const std::function<void(Guest*)>& guestEnterNewContainer) {
    if (!dataGeneral || !dataLevel) {
        engine::Log::Error("LevelSpawner: no level to build");
        return;
    }
    // Names restart with each level. If three guests wait, they are Guest_0 to Guest_2 and the
    // first seated one is Guest_3.
    guestsMade_ = 0;
    // 1. The waiting room catches drops too.
    if (waitingRoom) OnRegisterContainer.Invoke(waitingRoom->DetectCollider(), waitingRoom.get());
    // 2. Guests before toilets: a seated guest's arrival checks the win, and finds guests still waiting.
    SpawnGuests(guestEnterNewContainer);
    // 3. The rows this level stands on.
    for (auto& row : arrRows)
        if (row) row->gameObject()->SetActive(false);
    const std::vector<int> anchors = RowAnchors(dataLevel->lvlRow);
    const float d = dataGeneral->distanceBtwToilet;
    const int n = dataLevel->lvlColumn;
    for (size_t rowIndex = 0; rowIndex < anchors.size(); ++rowIndex) {
        // rowIndex is the row in the level's matrix, anchor its place in arrRows. In a level of
        // two rows, matrix row 0 stands on anchor 1 and matrix row 1 on anchor 2.
        const size_t anchor = static_cast<size_t>(anchors[rowIndex]);
        // A missing anchor drops its whole row: those toilets are neither made nor announced.
        if (anchor >= arrRows.size() || !arrRows[anchor]) continue;
        engine::Transform* row = arrRows[anchor].get();
        row->gameObject()->SetActive(true);
        // 4. Centred on the anchor, a partition between each two neighbours.
        const std::vector<float> toilets = ToiletOffsets(n, d);
        for (int c = 0; c < n; ++c)
            SpawnToilet(row, c, static_cast<int>(rowIndex), toilets[static_cast<size_t>(c)], onRegisterGuest);
        const std::vector<float> walls = WallOffsets(n, d);
        for (size_t w = 0; w < walls.size(); ++w) {
            engine::GameObject* wall = engine::Templates::Instantiate(dataGeneral->wallPrefab, row);
            if (!wall) continue;
            wall->name = "Wall_" + std::to_string(w) + "_" + std::to_string(rowIndex);
            wall->transform()->SetLocalRotation(engine::Quaternion::identity());
            // The offset is added to the row's world position, so toilets and partitions spread
            // along the world x axis whatever the row's own rotation or scale.
            wall->transform()->SetPosition(row->position() + engine::Vector3{walls[w], 0, 0});
        }
    }
}

void LevelSpawner::SpawnToilet(engine::Transform* row, int column, int rowIndex, float x,
                               const std::function<void()>& onRegisterGuest) {
    // 5. Made, placed, numbered and announced.
    engine::GameObject* object = engine::Templates::Instantiate(dataGeneral->toiletPrefab, row);
    Toilet* toilet = object ? object->GetComponent<Toilet>() : nullptr;
    if (!toilet) {
        engine::Log::Error("LevelSpawner: the template \"{}\" makes no toilet", dataGeneral->toiletPrefab);
        if (object) engine::Destroy(object);
        return;
    }
    object->name = "Toilet_" + std::to_string(column) + "_" + std::to_string(rowIndex);
    object->transform()->SetLocalRotation(engine::Quaternion::identity());
    object->transform()->SetPosition(row->position() + engine::Vector3{x, 0, 0});
    // Must come before SetUpToilet, which looks up the starting type by these indexes; without
    // them each toilet would be set up as column 0, row 0.
    toilet->RegisterIndexes(column, rowIndex);
    // Attached before SetUpToilet, so a guest seated at the start raises this callback as well.
    if (onRegisterGuest) toilet->OnGuestEnter.AddListener(onRegisterGuest);
    OnRegisterToilet.Invoke(InfoToiletSlot{column, rowIndex, engine::Ref<Toilet>(toilet)});
    OnRegisterContainer.Invoke(toilet->DetectCollider(), toilet);
    // 6. What it starts as.
    SetUpToilet(*toilet);
}

void LevelSpawner::SetUpToilet(Toilet& toilet) {
    const TypeToiletSlot type = dataLevel->GetTypeToiletSlot(toilet.columnIndex, toilet.rowIndex);
    // A toilet about to be occupied also starts as ready to use: a taken seat shows in the slot's
    // owner, not in the status.
    toilet.SetStatus(type == TypeToiletSlot::BROKEN ? ToiletStatus::BROKEN : ToiletStatus::READY_TO_USE);
    if (type != TypeToiletSlot::OCCUPIED_BY_NPC && type != TypeToiletSlot::OCCUPIED_BY_MOVING_NPC) return;
    const bool jumps = type == TypeToiletSlot::OCCUPIED_BY_MOVING_NPC;
    Guest* guest = MakeGuest(jumps ? dataGeneral->npcMovingGuest : dataGeneral->npcGuest, toilet.transform());
    if (!guest) return;
    toilet.EnterContainer(*guest);
    if (jumps) {
        // A moving template whose guest is not a GuestMovingNpc still gets its seat and is
        // announced, but has no origin or target set.
        if (auto* mover = dynamic_cast<GuestMovingNpc*>(guest)) {
            mover->SetOriginToilet(&toilet);
            // Only the target's indexes are known yet; the level manager finds its toilet once all are made.
            const InfoSetupSlot* setup =
                dataLevel->GetInfoSetupSlot(dataLevel->KeyOf(toilet.columnIndex, toilet.rowIndex));
            if (setup && setup->connectToilet) mover->SetConnectToilet(*setup->connectToilet);
        }
    }
    OnRegisterGuest.Invoke(guest);
}
