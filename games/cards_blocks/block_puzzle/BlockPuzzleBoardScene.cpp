/*
 * Assembles the puzzle's playable scene in code and starts games on it. BuildBlockPuzzleBoard
 * creates the objects, copies the rule values into the components and stores plain pointers to the
 * parts in a BlockPuzzleBoard, which the HUD builder, the map builder and StartBlockPuzzleGame
 * then work from. Order matters: a part must exist before a later step reads it from that struct,
 * so the score label precedes the HUD and the cells precede their backs. StartBlockPuzzleGame
 * expects a board built this way and resets the state, the goal, the cells and the trays in that
 * sequence.
 */
#include "games/cards_blocks/block_puzzle/BlockPuzzleBoardScene.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleHud.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleSceneWindows.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleWidgets.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleWindows.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/CurrencyManager.h"
#include "games/cards_blocks/block_puzzle/DEzuzeChoseMode.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/cards_blocks/block_puzzle/HudSeams.h"
#include "games/cards_blocks/block_puzzle/LevelMap.h"
#include "games/cards_blocks/block_puzzle/Rescue.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "games/common/SceneSettings.h"

namespace {

using block_puzzle_ui::ButtonOn;
using block_puzzle_ui::Label;
using block_puzzle_ui::Panel;
using block_puzzle_ui::Ui;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr float kCanvasDistance = 10;    // the canvas lies 10 units in front of the camera
// The heights fit together: an 8-row board is 498 tall, so around y 200 it reaches from 449 down
// to -49. The booster buttons lie from -190 to -310, and the trays, 260 tall around -560, begin at
// -430.
constexpr Vector2 kBoardCentre{0, 200};  // from the canvas middle, reference pixels
constexpr float kTrayY = -560;
// Centre to centre. With trays 300 wide this leaves gaps of 40, and the outer edges fall at -490
// and 490.
constexpr float kTraySpacing = 340;
constexpr Vector2 kTraySize{300, 260};
constexpr int kTrays = 3;
constexpr float kChooserSeconds = 0.3f;  // the chooser's open and close
const Color kBackdrop{0.13f, 0.16f, 0.3f, 1};
const Color kBoardColour{0.08f, 0.1f, 0.2f, 1};
const Color kEmptyCell{0.17f, 0.2f, 0.36f, 1};
const Color kTrayColour{0.17f, 0.2f, 0.36f, 0.6f};

// The cells' own backs, so an empty board shows its grid; laid out as the board builder lays out cells.
void DrawEmptyCells(engine::Transform* board, const GameBoardGenerator& generator) {
    // The cast drops fractions: a BlockSize of 1 gives 56 pixels, 0.99 gives 55. The formula has
    // to stay the same as the board builder's, or the backs drift away from the cells.
    const int width = static_cast<int>(generator.BlockSize * 56), height = width, gap = generator.blockSpace;
    // The grid is centred on the board's middle. With 8 columns, a width of 56 and a gap of 5, the
    // centres span 7 * 61 = 427, so the first lies at -213 (integer division drops the half) and
    // the last at 214. Rows run the other way: row 0 has the highest y.
    const int startX = -((generator.TotalColumns - 1) * (width + gap)) / 2;
    const int startY = ((generator.TotalRows - 1) * (height + gap)) / 2;
    for (int row = 0; row < generator.TotalRows; ++row)
        for (int column = 0; column < generator.TotalColumns; ++column) {
            const float x = static_cast<float>(startX + column * (width + gap));
            const float y = static_cast<float>(startY - row * (height + gap));
            GameObject* back =
                Ui("Back", board, {x, y}, {static_cast<float>(width), static_cast<float>(height)});
            engine::Image* cellBack = Panel(back, kEmptyCell, false);
            cellBack->shape = engine::Image::Shape::RoundedRectangle;
            cellBack->cornerRadius = 10;
            // Moved to the front of the sibling list, so cells already on the board come later and
            // draw over their backs.
            back->transform()->SetAsFirstSibling();
        }
}

// Both lists are built up front under the same holder, the classic file into shapeBlockList and
// the level file into shapeBlockList_Plus, so that ChooseList can pick by mode when a game starts.
void BuildShapeLists(BlockShapeSpawner& spawner, engine::Transform* holder) {
    spawner.shapeBlockList =
        ShapeBlockList::Build(ShapeBlockList::Load(ShapeBlockList::kClassicFile), holder);
    spawner.shapeBlockList_Plus =
        ShapeBlockList::Build(ShapeBlockList::Load(ShapeBlockList::kLevelFile), holder);
}

}  // namespace

// Returns raw pointers into the object tree under scene.root; they are of use as long as that tree
// lives. With options.startUp set, the grid is left to the controller; otherwise the cells are
// built here and no game begins.
BlockPuzzleBoard BuildBlockPuzzleBoard(const BlockPuzzleBoardOptions& options) {
    BlockPuzzleBoard scene;
    RegisterBlockPuzzleWindows();
    RegisterBlockPuzzleSceneWindows();
    {
        // Creation and wiring happen inside this scope. The map, the shared GamePlay instance and
        // the cells wait until it has closed, when the components have their rule values and
        // references.
        engine::BuildScope scope;
        scene.root = GameObject::Create("BlockPuzzle", options.parent);
        GameObject* cameraObject = GameObject::Create("Main Camera", scene.root->transform());
        cameraObject->tag = "MainCamera";
        // Set back by the canvas distance, which puts the canvas on the plane z = 0.
        cameraObject->transform()->SetPosition({0, 0, -kCanvasDistance});
        scene.camera = cameraObject->AddComponent<engine::Camera>();
        scene.camera->orthographicSize = kBlockPuzzleCameraSize;
        scene.camera->backgroundColor = kBackdrop;
        scene.controller = scene.root->AddComponent<GameController>();
        scene.controller->gameMode = options.mode;
        scene.controller->startUpOnStart = options.startUp;
        // A high frame rate without vertical sync while the puzzle lives; the core's come back after.
        scene.root->AddComponent<minigame::SceneSettings>()->values = {
            .targetFrameRate = scene.controller->targetFrameRate, .vSyncCount = 0};
        scene.audio = scene.root->AddComponent<AudioManager>();
        // Loops over the addresses of the two fields, so one body creates a source and stores it
        // in each. Playing on awake is off, so a source stays silent until code plays it.
        for (auto* source : {&scene.audio->soundMusic, &scene.audio->soundAudio}) {
            auto* added = scene.root->AddComponent<engine::AudioSource>();
            added->playOnAwake = false;
            *source = added;
        }
        scene.coins = scene.root->AddComponent<CurrencyManager>();

        GameObject* canvasObject = engine::ui::CreateCameraCanvas("BlockPuzzleCanvas", scene.camera,
                                                                  kCanvasDistance, scene.root->transform());
        scene.canvas = canvasObject->GetComponent<engine::Canvas>();
        scene.stack = scene.root->AddComponent<StackManager>();
        scene.stack->UICanvas = canvasObject->transform();

        GameObject* playArea = engine::ui::CreateUIObject("PlayArea", canvasObject->transform());
        engine::ui::StretchToParent(engine::ui::GetRectTransform(playArea));
        Panel(playArea, {0, 0, 0, 0}, true);
        scene.gamePlay = playArea->AddComponent<GamePlay>();
        scene.board = playArea->AddComponent<GameBoardGenerator>();
        scene.progress = playArea->AddComponent<GameProgressManager>();
        scene.progress->dataLevels = DataLevels::Load();
        // The tutorial boards are copied as text into GamePlay, in the order the level data lists
        // them.
        for (const BoardText& board : scene.progress->dataLevels->dataTutorial)
            scene.gamePlay->dataTutorial.push_back(board.text);
        scene.spawner = playArea->AddComponent<BlockShapeSpawner>();
        scene.score = playArea->AddComponent<ScoreManager>();
        scene.hud = playArea->AddComponent<GamePlayUI>();

        // Copied before anything measures the board: BuildCells and DrawEmptyCells further down
        // work from the generator's rows, columns and block size, not from the options.
        const BlockPuzzleRules& rules = options.rules;
        scene.board->TotalRows = rules.TotalRows;
        scene.board->TotalColumns = rules.TotalColumns;
        scene.board->BlockSize = rules.BlockSize;
        scene.gamePlay->boardGen = scene.board;
        scene.gamePlay->spaceCombo = rules.spaceCombo;
        scene.gamePlay->MaxAllowedRescuePerGame = rules.MaxAllowedRescuePerGame;
        scene.gamePlay->MaxAllowedVideoWatchRescue = rules.MaxAllowedVideoWatchRescue;
        scene.spawner->scaleBegin = rules.scaleBegin;
        scene.spawner->keepFilledAlways = rules.keepFilledAlways;
        scene.spawner->shapeBlockPoolCount = rules.shapeBlockPoolCount;
        scene.spawner->shapeThemeData = ShapeThemeData::Load();
        scene.gamePlay->BombSprite = std::make_shared<const ThemeSprite>(
            ThemeSprite{"bomb", engine::Image::Shape::Circle, {0.15f, 0.15f, 0.15f, 1}});

        // 61 pixels a cell, which is a 56-pixel cell and a gap of 5, plus a rim of 10 in total: 8
        // columns give 498. The backing takes its height from the rows, so 10 rows would make it
        // 620 tall.
        const float boardSide = static_cast<float>(rules.TotalColumns) * 61 + 10;
        GameObject* boardBack = Ui("BoardBack", playArea->transform(), kBoardCentre,
                                   {boardSide, static_cast<float>(rules.TotalRows) * 61 + 10});
        Panel(boardBack, kBoardColour, false)->shape = engine::Image::Shape::RoundedRectangle;
        GameObject* boardContent = Ui("Board", playArea->transform(), kBoardCentre, {boardSide, boardSide});
        scene.board->BoardContent = boardContent->transform();

        // Tray i is centred at (i - 1) * 340, so at -340, 0 and 340. The tray and its hidden mark
        // are appended in the same pass, which keeps ShapeContainers[i] and iconsX[i] on the same
        // tray.
        for (int i = 0; i < kTrays; ++i) {
            GameObject* tray = Ui("Tray-" + std::to_string(i), playArea->transform(),
                                  {(static_cast<float>(i) - 1) * kTraySpacing, kTrayY}, kTraySize);
            Panel(tray, kTrayColour, true)->shape = engine::Image::Shape::RoundedRectangle;
            scene.trays.push_back(tray->transform());
            scene.spawner->ShapeContainers.emplace_back(tray->transform());
            GameObject* mark = Ui("X", tray->transform(), {110, 90}, {60, 60});
            Panel(mark, {0.9f, 0.25f, 0.25f, 1}, false)->shape = engine::Image::Shape::Circle;
            mark->SetActive(false);
            scene.spawner->iconsX.emplace_back(mark);
        }
        GameObject* templates = GameObject::Create("ShapeTemplates", scene.root->transform());
        // Switched off before the shapes are built under it: children of an inactive object are
        // inactive in the scene, so the templates are there to be used but don't show up on the
        // field.
        templates->SetActive(false);
        BuildShapeLists(*scene.spawner, templates->transform());

        GameObject* coinTop = Ui("CoinBalance", playArea->transform(), {380, 860}, {240, 80});
        scene.coins->CoinBalance = coinTop->AddComponent<CoinBalance>();
        // The coin: a gold disc with a raised rim, left of the balance.
        GameObject* coin = Ui("Coin", coinTop->transform(), {-85, 0}, {56, 56});
        Panel(coin, {0.85f, 0.6f, 0.12f, 1}, false)->shape = engine::Image::Shape::Circle;
        GameObject* face = Ui("Face", coin->transform(), {0, 0}, {42, 42});
        Panel(face, {1, 0.82f, 0.3f, 1}, false)->shape = engine::Image::Shape::Circle;
        scene.coins->CoinBalance->txtCoinBalance =
            Label("txtCoinBalance", coinTop->transform(), {30, 0}, 48, "0", 160);
        coinTop->SetActive(false);
        scene.score->txtScore = Label("txtScore", playArea->transform(), {0, 700}, 110, "0");
        GameObject* popUp = Ui("ScorePopUp", playArea->transform(), {0, 0}, {300, 100});
        scene.score->scoreAnimator = popUp;
        scene.score->txtAnimatedText = Label("txtAnimatedText", popUp->transform(), {0, 0}, 70, "");
        popUp->SetActive(false);
        // Two markers without a panel, so nothing is drawn. They span a field 800 wide and 600
        // high, from (-400, -100) to (400, 500), in the play area's own coordinates.
        scene.score->posMin = Ui("PopUpMin", playArea->transform(), {-400, -100}, {1, 1})->transform();
        scene.score->posMax = Ui("PopUpMax", playArea->transform(), {400, 500}, {1, 1})->transform();
        // Has to follow the components and txtScore above: the HUD takes the score label's object,
        // the camera, GamePlay and the hud from the scene, and hands its effects back to the score
        // manager.
        BuildBlockPuzzleHud(scene, playArea->transform());

        // A child of the canvas, not of the play area, and added after it, so it covers the board
        // and the HUD when shown. The hud gets the component, the stack gets the object.
        GameObject* rescueScreen = Ui("Rescue", canvasObject->transform(), {0, 0}, {1080, 1920});
        Panel(rescueScreen, {0, 0, 0, 0.7f}, true);
        scene.rescue = rescueScreen->AddComponent<Rescue>();
        Label("Title", rescueScreen->transform(), {0, 300}, 80, "No room left!");
        scene.rescue->acceptBtn = ButtonOn("acceptBtn", rescueScreen->transform(), {0, 0}, "Watch to clear",
                                           {0.25f, 0.7f, 0.35f, 1});
        scene.rescue->cancelBtn =
            ButtonOn("cancelBtn", rescueScreen->transform(), {0, -220}, "No thanks", {0.55f, 0.55f, 0.6f, 1});
        rescueScreen->SetActive(false);
        scene.hud->recueScreen = scene.rescue;
        scene.stack->recueScreen = rescueScreen;

        GameObject* chooser = Ui("DEzuzeChoseMode", canvasObject->transform(), {0, 0}, {1080, 1920});
        Panel(chooser, {0.08f, 0.1f, 0.2f, 0.92f}, true);
        scene.chooser = chooser->AddComponent<DEzuzeChoseMode>();
        auto* opening = chooser->AddComponent<engine::TweenAnimation>();
        opening->kind = engine::TweenAnimationKind::Scale;
        opening->from = {0.9f, 0.9f, 1};
        opening->to = {1, 1, 1};
        opening->duration = kChooserSeconds;
        opening->autoPlay = true;
        Label("Title", chooser->transform(), {0, 420}, 90, "Block Puzzle");
        scene.chooser->normalBtn =
            ButtonOn("normalBtn", chooser->transform(), {0, 120}, "Endless", {0.25f, 0.55f, 0.9f, 1});
        scene.chooser->challengeBtn =
            ButtonOn("challengeBtn", chooser->transform(), {0, -100}, "Levels", {0.95f, 0.6f, 0.2f, 1});
        scene.badge = scene.chooser->challengeBtn->gameObject()->AddComponent<ButtonAdvanture>();
        GameObject* badgeIcon =
            Ui("notificationIcon", scene.chooser->challengeBtn->transform(), {240, 60}, {56, 56});
        Panel(badgeIcon, {0.9f, 0.2f, 0.25f, 1}, false)->shape = engine::Image::Shape::Circle;
        scene.badge->notificationIcon = badgeIcon;
        // The badge is captured as a Ref and tested on each click, so a click after the badge is
        // gone does nothing.
        scene.chooser->challengeBtn->onClick.AddListener([badge = engine::Ref<ButtonAdvanture>(scene.badge)] {
            if (badge) badge->OnAction();
        });
        scene.chooser->returnBtn =
            ButtonOn("returnBtn", chooser->transform(), {0, -540}, "Home", {0.5f, 0.5f, 0.56f, 1});
        chooser->SetActive(false);
        scene.controller->UIChooseMode = scene.chooser;
        CarryBlockPuzzleSceneWindows(*scene.stack, canvasObject->transform());
    }
    scene.map = BuildLevelMap(scene);
    // The booster buttons' handlers find the rules through GamePlay::Instance(), so they have no
    // effect until this is set.
    GamePlay::SetInstance(scene.gamePlay);
    if (!options.startUp) scene.board->BuildCells();
    // After BuildCells, since each back puts itself in front of the siblings it finds there.
    DrawEmptyCells(scene.board->BoardContent.get(), *scene.board);
    return scene;
}

// Can be called again on the same board: the mode, the stored session, the score state and the
// goal are replaced on each call. The stored session goes in before the reset and the board
// set-up, because the goal, the cells and the tray text come from it.
void StartBlockPuzzleGame(BlockPuzzleBoard& scene, GameMode mode,
                          std::shared_ptr<PreviousSessionData> stored) {
    scene.controller->gameMode = mode;
    // A null here also drops the session of an earlier game.
    scene.board->previousSessionData = std::move(stored);
    scene.gamePlay->Reset();
    // A goal needs both the level mode and a stored board. The other combinations clear it, so a
    // level's goal can't carry over into an endless game. GamePlay and the goal panel get the same
    // value, which keeps the rules and the display in agreement.
    if (mode == GameMode::ADVANCE && scene.board->previousSessionData) {
        const GamePlay::TargetLevel goal = scene.board->GetTargetLevel();
        scene.gamePlay->SetTargetLevel(goal);
        scene.goalPanel->SetTarget(goal, false);
    } else {
        scene.gamePlay->SetTargetLevel(std::nullopt);
    }
    scene.board->SetupSessionBoard();
    const std::string trayText =
        scene.board->previousSessionData ? scene.board->previousSessionData->shapeInfo : "";
    scene.spawner->ChooseList(mode);
    // Empty text covers two cases: no stored session, and a stored board that came without tray
    // shapes, as when just the cells are given. Both get a fresh refill.
    if (trayText.empty()) {
        scene.spawner->SetupLevel();
    } else {
        // The counter is zeroed and the trays are emptied first, so the restored shapes don't land
        // on top of the last game's.
        scene.spawner->seasion = 0;
        scene.spawner->ClearShapeContainers();
        scene.spawner->SetupPreviousSessionShapes(trayText);
    }
}
