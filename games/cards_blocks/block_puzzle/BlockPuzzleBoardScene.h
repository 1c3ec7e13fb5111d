#pragma once
// The block puzzle's play field on its own: a camera, the camera-space canvas the board and trays
// live in (so their UI units and the world's both hold), the board, three trays, the score labels, the
// goal panel, the rescue screen and the rules' objects. The scene controller, its screens and its
// registration come with the scene; tests and the board's screenshot build this.
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleData.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleTypes.h"
#include "games/cards_blocks/block_puzzle/GameProgressManager.h"

class AudioManager;
class BlockShapeSpawner;
class ButtonAdvanture;
class DEzuzeChoseMode;
class CurrencyManager;
class FxCombo;
class FxHighScore;
class FxVoice;
class GameBoardGenerator;
class GameController;
class GamePlay;
class GamePlayUI;
class GetmorePopup;
class IngameButton;
class MapBoard;
class Rescue;
class ScoreManager;
class SliderCombo;
class StackManager;
class TargetLevel;

// World units above and below the middle of the view the board is laid out for.
constexpr float kBlockPuzzleCameraSize = 5;

struct BlockPuzzleBoard {
    engine::GameObject* root = nullptr;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
    GameController* controller = nullptr;
    GamePlay* gamePlay = nullptr;
    GameBoardGenerator* board = nullptr;
    GameProgressManager* progress = nullptr;
    BlockShapeSpawner* spawner = nullptr;
    ScoreManager* score = nullptr;
    GamePlayUI* hud = nullptr;
    TargetLevel* goalPanel = nullptr;
    Rescue* rescue = nullptr;
    AudioManager* audio = nullptr;
    CurrencyManager* coins = nullptr;
    DEzuzeChoseMode* chooser = nullptr;
    ButtonAdvanture* badge = nullptr;
    SliderCombo* sliderCombo = nullptr;
    StackManager* stack = nullptr;
    FxCombo* fxCombo = nullptr;
    FxVoice* fxVoice = nullptr;
    FxHighScore* fxHighScore = nullptr;
    IngameButton* btnRotate = nullptr;
    IngameButton* btnGenerateShape = nullptr;
    GetmorePopup* getmorePopup = nullptr;
    engine::Button* btnBack = nullptr;
    MapBoard* map = nullptr;
    std::vector<engine::Transform*> trays;
};

struct BlockPuzzleBoardOptions {
    GameMode mode = GameMode::CLASSIC;
    BlockPuzzleRules rules = BlockPuzzleRules::Load();
    // The scene controller's own start-up (the daily boosters, the mode, the board built and a game
    // loaded, or the tutorial). Off, the builder builds the empty board and no game starts.
    bool startUp = false;
    // The scene's root the play field goes under (none: at the top of the scene). The field brings
    // its own camera, which the scene controller looks through while the core's camera is off.
    engine::Transform* parent = nullptr;
};

// Builds everything; without the start-up also the grid of cells (empty), and no game is started.
BlockPuzzleBoard BuildBlockPuzzleBoard(const BlockPuzzleBoardOptions& options = {});

// Starts a game on the built board as the scene controller will: the list of the mode, the score and
// moves reset, the stored board (and in the level mode its goal) filled in, then the trays: the stored
// tray text when there is one, else a refill 0.2 s later.
void StartBlockPuzzleGame(BlockPuzzleBoard& scene, GameMode mode,
                          std::shared_ptr<PreviousSessionData> stored = nullptr);
