#pragma once
// The block puzzle's scene controller. For now it holds what the rules read of it (the mode, the level
// played and the highest unlocked); the start-up, the level choice and the tutorial come with the scene.
#include "engine/core/GameObject.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"

class GameController : public engine::Behaviour {
public:
    static inline engine::Ref<GameController> Instance;
    static inline const char* kMaxLevelKey = "blockBlastMaxLevel";
    static inline const char* kBasicHelpShownKey = "isBasicHelpShown";

    int currentLevel = 1;
    int maxLevel = 1;
    GameMode gameMode = GameMode::ADVANCE;

    // True while the tutorial has not been completed ("isBasicHelpShown" is 0).
    static bool FirstOpen();

    void Awake() override;
    void OnDestroy() override;
};

// The mode of the game in progress; the level mode's default when no controller is there.
GameMode CurrentGameMode();
