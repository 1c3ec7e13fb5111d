#include "games/puzzles/toilet_picking/ToiletLevelManager.h"

#include <string>

#include "core/helpers/InputHandler.h"
#include "core/helpers/PavlekStringHelper.h"
#include "engine/driver/Probes.h"
#include "engine/physics/Collider2D.h"
#include "games/puzzles/toilet_picking/CollideHandler.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/InteractManager.h"
#include "games/puzzles/toilet_picking/LevelSpawner.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletPick_SoundStorage.h"
#include "games/puzzles/toilet_picking/WaitingRoom.h"

void ToiletLevelManager::Awake() {
    LevelManager::Awake();
    Instance = this;
    if (levelSpawner) {
        levelSpawner->OnRegisterToilet.AddListener(
            this, [this](const InfoToiletSlot& info) { RegisterToilet(info); });
        levelSpawner->OnRegisterContainer.AddListener(
            this, [this](engine::Collider2D* collider, IContainer* container) {
                RegisterContainer(collider, container);
            });
        levelSpawner->OnRegisterGuest.AddListener(this, [this](Guest* guest) { RegisterGuest(guest); });
    }
    PublishProbes();
}

void ToiletLevelManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
    LevelManager::OnDestroy();
}

int ToiletLevelManager::GetLevel() const {
    return PavlekDataManager::GetLevel(kGameName);
}

void ToiletLevelManager::StartLevel() {
    StartLevelAt(GetLevel());
}

void ToiletLevelManager::StartLevelAt(int levelIndex) {
    if (!levelSpawner) return;
    levelSpawner->InitializeData(levelIndex);
    const D_ToiletLevel* level = levelSpawner->dataLevel;
    if (!level) return;
    listGuestPlayer.clear();
    listNpc.clear();
    listMovingNpc.clear();
    matrixToilet.assign(static_cast<size_t>(level->lvlColumn),
                        std::vector<engine::Ref<Toilet>>(static_cast<size_t>(level->lvlRow)));
    cachedLatestGuest = nullptr;
    if (interactManager) interactManager->Init();
    engine::Ref<ToiletLevelManager> self(this);
    levelSpawner->SpawnLevel(
        [self] {
            if (self) self->CheckWin();
        },
        [self](Guest* guest) {
            if (self) self->RefreshThoughts(guest);
        });
    for (auto& mover : listMovingNpc) {
        if (!mover) continue;
        InfoToiletSlot target = mover->InfoConnectToilet();
        mover->SetConnectToilet(ToiletAt(target.columnIndex, target.rowIndex));
        mover->OnMoveDone.AddListener(this, [this] { CheckWhenAllDone(); });
        mover->OnToggleInteractable.AddListener(this, [this](bool isOn) {
            if (interactManager) interactManager->ToggleInputHandler(isOn);
        });
    }
    RefreshThoughts(nullptr);
}

void ToiletLevelManager::Endgame(LevelResult levelResult) {
    endgameResults.push_back(levelResult);
}

void ToiletLevelManager::RegisterToilet(const InfoToiletSlot& info) {
    if (info.columnIndex < 0 || info.columnIndex >= static_cast<int>(matrixToilet.size())) return;
    auto& column = matrixToilet[static_cast<size_t>(info.columnIndex)];
    if (info.rowIndex < 0 || info.rowIndex >= static_cast<int>(column.size())) return;
    column[static_cast<size_t>(info.rowIndex)] = info.toilet;
}

void ToiletLevelManager::RegisterContainer(engine::Collider2D* collider, IContainer* container) {
    if (CollideHandler* collide = Collide()) collide->AddContainer(collider, container);
}

void ToiletLevelManager::RegisterGuest(Guest* guest) {
    if (!guest) return;
    switch (guest->Type()) {
        case TypeGuest::Player:
            if (auto* player = dynamic_cast<GuestPlayer*>(guest)) {
                listGuestPlayer.emplace_back(player);
                if (CollideHandler* collide = Collide(); collide && player->Draggable())
                    collide->AddDragObject(player->Draggable()->detectCollider.get(), player->Draggable());
            }
            break;
        case TypeGuest::Npc:
            if (auto* npc = dynamic_cast<GuestNpc*>(guest)) listNpc.emplace_back(npc);
            break;
        case TypeGuest::MovingNpc:
            if (auto* mover = dynamic_cast<GuestMovingNpc*>(guest)) listMovingNpc.emplace_back(mover);
            break;
    }
}

Toilet* ToiletLevelManager::ToiletAt(int column, int row) const {
    if (column < 0 || column >= static_cast<int>(matrixToilet.size())) return nullptr;
    const auto& rows = matrixToilet[static_cast<size_t>(column)];
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<size_t>(row)].get();
}

ToiletPick_SoundStorage* ToiletLevelManager::SoundStorage() const {
    return soundStorage.get();
}

ToiletPicking::InteractManager* ToiletLevelManager::InteractManager() const {
    return interactManager.get();
}

CollideHandler* ToiletLevelManager::Collide() const {
    return interactManager ? interactManager->collideHandler.get() : nullptr;
}

bool ToiletLevelManager::IsRightSlot(const Toilet& toilet, Toilet*& leftToilet, Toilet*& rightToilet) const {
    leftToilet = nullptr;
    rightToilet = nullptr;
    if (!toilet.IsOccupied()) return false;
    bool right = true;
    for (int side : {-1, 1}) {
        Toilet* neighbour = ToiletAt(toilet.columnIndex + side, toilet.rowIndex);
        if (!neighbour || !neighbour->IsOccupied()) continue;
        (side < 0 ? leftToilet : rightToilet) = neighbour;
        right = false;
    }
    return right;
}

bool ToiletLevelManager::IsComingGuestHere(const Toilet* toilet, const Guest* latestGuest) const {
    return latestGuest && toilet && toilet->IsOccupied() && toilet->guestSlot.Owner() == latestGuest;
}

void ToiletLevelManager::RefreshThoughts(Guest* latestGuest) {
    cachedLatestGuest = latestGuest;
    // Every pass reads the board as it is now: a jump started here moves its guest only later.
    const auto moversNow = listMovingNpc;
    for (const auto& mover : moversNow) {
        if (!mover) continue;
        mover->ToggleThinking(false);
        Toilet* seat = mover->SeatToilet();
        if (!latestGuest || !seat) continue;
        Toilet *left = nullptr, *right = nullptr;
        IsRightSlot(*seat, left, right);
        if (IsComingGuestHere(left, latestGuest) || IsComingGuestHere(right, latestGuest)) mover->Move();
    }
    for (const auto& player : listGuestPlayer) {
        if (!player) continue;
        if (Toilet* seat = player->SeatToilet()) {
            Toilet *left = nullptr, *right = nullptr;
            player->ToggleAprrove(IsRightSlot(*seat, left, right), player.get() == latestGuest);
        } else {
            player->ToggleThinking(false);
        }
    }
    for (const auto& npc : listNpc) {
        if (!npc) continue;
        Toilet* seat = npc->SeatToilet();
        if (!seat) continue;
        Toilet *left = nullptr, *right = nullptr;
        if (IsRightSlot(*seat, left, right)) {
            if (npc->Anim()) npc->Anim()->TogglePeeing();
            npc->ToggleThinking(false);
            continue;
        }
        npc->ToggleThinking(true);
        npc->ToggleAprrove(false, false);
        if (left) npc->OnTriggerAngry.Invoke(TypeDir::Left);
        if (right) npc->OnTriggerAngry.Invoke(TypeDir::Right);
    }
}

bool ToiletLevelManager::IsWin() const {
    if (levelSpawner && levelSpawner->waitingRoom && levelSpawner->waitingRoom->IsContainGuests())
        return false;
    const int rows = matrixToilet.empty() ? 0 : static_cast<int>(matrixToilet.front().size());
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < static_cast<int>(matrixToilet.size()); ++column) {
            Toilet* toilet = ToiletAt(column, row);
            if (!toilet || !toilet->IsOccupied()) continue;
            Guest* owner = toilet->guestSlot.Owner();
            if (!owner || !owner->IsPlayer()) continue;  // seated guests of the level are not judged
            Toilet *left = nullptr, *right = nullptr;
            if (!IsRightSlot(*toilet, left, right)) return false;
        }
    return true;
}

void ToiletLevelManager::CheckWin() {
    if (IsWin()) Endgame(LevelResult::Win);
}

void ToiletLevelManager::CheckWhenAllDone() {
    for (const auto& mover : listMovingNpc)
        if (mover && mover->isMoving) return;
    RefreshThoughts(cachedLatestGuest.get());
    // Shown even when that refresh started another jump: the board is judged at once all the same.
    if (interactManager) interactManager->ToggleInputHandler(true);
    cachedLatestGuest = nullptr;
    CheckWin();
}

void ToiletLevelManager::RemoveGuestFromPlay(Guest* guest) {
    if (!guest || guest->IsPlayer()) return;
    std::erase_if(listNpc, [guest](const engine::Ref<GuestNpc>& npc) { return npc.get() == guest; });
    std::erase_if(listMovingNpc,
                  [guest](const engine::Ref<GuestMovingNpc>& mover) { return mover.get() == guest; });
    if (Slot* slot = guest->ConnectedSlot(); slot && slot->Owner() == guest) slot->SetSlotOwner(nullptr);
    guest->gameObject()->SetActive(false);
}

void ToiletLevelManager::PublishProbes() {
    // What a player sees: how many guests still wait, how many of theirs sit well, whether a seated
    // guest is in the air, whether guests can be picked up, and how the level ended.
    engine::Probes::Publish(*this, "guests_waiting", [this]() -> engine::ProbeValue {
        int waiting = 0;
        for (const auto& player : listGuestPlayer)
            if (player && !player->SeatToilet()) ++waiting;
        return static_cast<double>(waiting);
    });
    engine::Probes::Publish(*this, "guests_content", [this]() -> engine::ProbeValue {
        int content = 0;
        for (const auto& player : listGuestPlayer) {
            Toilet* seat = player ? player->SeatToilet() : nullptr;
            Toilet *left = nullptr, *right = nullptr;
            if (seat && IsRightSlot(*seat, left, right)) ++content;
        }
        return static_cast<double>(content);
    });
    engine::Probes::Publish(*this, "jumping", [this]() -> engine::ProbeValue {
        int moving = 0;
        for (const auto& mover : listMovingNpc)
            if (mover && mover->isMoving) ++moving;
        return static_cast<double>(moving);
    });
    engine::Probes::Publish(*this, "input", [this]() -> engine::ProbeValue {
        InputHandler* relay = interactManager ? interactManager->inputHandler.get() : nullptr;
        return relay && relay->gameObject()->activeInHierarchy() ? 1.0 : 0.0;
    });
    engine::Probes::Publish(*this, "result", [this]() -> engine::ProbeValue {
        if (endgameResults.empty()) return std::string("playing");
        return std::string(endgameResults.back() == LevelResult::Win ? "win" : "lose");
    });
}
