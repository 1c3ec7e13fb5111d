#pragma once
// One toilet of a row: its seat, the area that catches a drop (switched off while it is broken), the
// two pictures (usable, broken) and its place in the level's matrix.
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "games/puzzles/toilet_picking/ToiletSlots.h"

enum class ToiletStatus : int { READY_TO_USE = 0, BROKEN = 1 };

class Toilet : public engine::Behaviour, public IContainer {
public:
    engine::Ref<engine::Collider2D> detectCollider;
    ToiletSlot guestSlot;
    engine::Ref<engine::Transform> visual;
    std::vector<engine::Ref<engine::GameObject>> arrToiletVisual;  // 0 usable, 1 broken
    ToiletStatus toiletStatus = ToiletStatus::READY_TO_USE;
    int columnIndex = 0;
    int rowIndex = 0;
    engine::Event<> OnGuestEnter;  // a guest took the free seat

    void Awake() override;

    void SetStatus(ToiletStatus status);
    // False for a broken toilet: it never counts as a neighbour.
    bool IsOccupied() const;
    void EnterContainer(Guest& guest) override;
    engine::Vector3 GetGuestPos() const;
    std::pair<int, int> GetIndexes() const { return {columnIndex, rowIndex}; }
    void RegisterIndexes(int column, int row);

    engine::Transform* ContainerTf() const override { return transform(); }
    engine::Collider2D* DetectCollider() const override { return detectCollider.get(); }
};
