#pragma once
// The map's decoration: its background colour, a label that keeps facing the camera, and the mode
// and info records the scene carries.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"

class DecorMap : public engine::Behaviour {
public:
    struct DataMap {
        engine::Color color;
    };
    engine::Color skybox{0.1f, 0.12f, 0.25f, 1};
    std::vector<DataMap> dataMaps;

    // The first map's colour, the sky's own without one.
    engine::Color skyboxColor() const { return dataMaps.empty() ? skybox : dataMaps.front().color; }
    void UpdateSkyboxColor() {}
};

class CameraLookat : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    void Start() override;
    void Update() override;
};

class InfiniteScrollMap : public engine::Behaviour {};

struct GameModesInfo {
    std::string modeName;
    GameMode gameMode = GameMode::CLASSIC;
    int modeIndex = 0;
    bool isActive = false;
};

struct GameModeData {
    std::string GameModeName;
};

class GameInfo : public engine::Behaviour {
public:
    std::vector<GameModesInfo> gameModesInfo;
    std::string ReviewURL_Google, ReviewURL_iOS, AboutURL;
    static inline std::string ReviewURL;

    void Start() override { ReviewURL = ReviewURL_Google; }
};
