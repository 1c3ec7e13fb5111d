#pragma once
// The red-light-green-light game's pieces its skin chooser calls, until the game itself lands.
#include "engine/core/GameObject.h"

class SkinManagerSquid : public engine::Behaviour {
public:
    int skinNow = 0;
    void ChangeSkin(int skin) { skinNow = skin; }
};

class GreenRedLightManager : public engine::Behaviour {
public:
    static inline engine::Ref<GreenRedLightManager> Instance;
    engine::Ref<SkinManagerSquid> skinManager;
    int timesStarted = 0;  // the game starts its traps on each call

    void Awake() override { Instance = this; }
    // Turns the joystick on, resumes the mission timer and starts the map's traps.
    void StartGameNormal() { ++timesStarted; }
};
