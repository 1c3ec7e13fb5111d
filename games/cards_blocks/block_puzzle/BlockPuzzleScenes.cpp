#include "games/cards_blocks/block_puzzle/BlockPuzzleScenes.h"

#include "core/catalogue/ListLevels.h"
#include "engine/core/Scene.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleBoardScene.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/common/SceneKit.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/mission/MissionTime.h"

namespace {

constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_BLOCK_BLAST;

void BuildBlockPuzzleScene() {
    minigame::SceneDefinition definition;
    definition.rootName = SceneKeyOf(kLevel);
    definition.backdrop = {0.13f, 0.16f, 0.3f, 1};
    definition.counts = false;  // the puzzle keeps its own score
    definition.cameraSize = kBlockPuzzleCameraSize;
    const minigame::SceneKit kit = minigame::BuildSceneKit(definition);

    BlockPuzzleBoardOptions options;
    options.startUp = true;
    options.parent = kit.world;
    const BlockPuzzleBoard board = BuildBlockPuzzleBoard(options);
    // The game ends through the shared screens every mini-game ends through.
    board.hud->uiWin = kit.screens.uIGameWin;
    board.hud->uiLose = kit.screens.uILoseNormal;
    // The puzzle keeps its own score and has no play clock to show; the tutorial and the chooser
    // tell the player what to do, and the trays need the room at the bottom.
    if (kit.screens.missionTime) kit.screens.missionTime->gameObject()->SetActive(false);
    if (engine::Transform* howTo = kit.canvas->Find("HowTo")) howTo->gameObject()->SetActive(false);
}

}  // namespace

void RegisterBlockPuzzleScenes() {
    engine::SceneManager::RegisterScene(SceneKeyOf(kLevel), [](engine::Scene&) { BuildBlockPuzzleScene(); });
}
