#pragma once
// The pin-wood game's level controller, as far as its skin chooser needs it today: the game itself
// comes later and fills this in.
#include "engine/core/GameObject.h"
#include "ui/mission/MissionTime.h"

class LevelPinWoodController : public engine::Behaviour {
public:
    static inline engine::Ref<LevelPinWoodController> Instance;
    engine::Ref<MissionTime> missionTime;
    int skinLiveAnimal = 0;  // the skin every cat wears

    void Awake() override { Instance = this; }
    void ChangeSkinLiveAnimalAll(int skin) { skinLiveAnimal = skin; }
};
