#pragma once
// The block-stop game's skin manager and level controller, as far as its skin chooser needs them.
#include "engine/core/GameObject.h"

namespace Minecraft {

class SkinManager : public engine::Behaviour {
public:
    int skinNow = 0;
    void ChangeSkin(int skin) { skinNow = skin; }
};

class LevelController : public engine::Behaviour {
public:
    static inline engine::Ref<LevelController> Instance;  // the loaded level (the scene's LevelManager)
    engine::Ref<SkinManager> skinManager;
    int timesBegun = 0;

    void Awake() override { Instance = this; }
    // Resumes the mission timer and shows the tutorial text.
    void BeginMove() { ++timesBegun; }
};

}  // namespace Minecraft
