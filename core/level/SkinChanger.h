#pragma once
// A character that can show the skins of the framework's skin shop. No concrete one exists yet.
#include "core/player_data/PlayerDataTypes.h"
#include "engine/core/GameObject.h"

class SkinChanger : public engine::Behaviour {
public:
    // Back to the look the character shows now.
    virtual void Init() = 0;
    // Shows skin `id` of that equipment type; -1 when the shop takes a preview back.
    virtual void Change(TypeEquipment typeEquipment, int id) = 0;
};
