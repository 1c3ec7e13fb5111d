/*
 * Base for tests that drive a real board scene by hand, frame by frame. SetUp resets the shared
 * state first and then sets the screen, input and log sink on top of it. A test calls Build, which
 * fills scene, and then usually Play, which starts a game and leaves the trays empty. After that,
 * cells are set directly with Fill, or shapes are added with Put and moved with Drop through the
 * engine's pointer input. The board and tray helpers read scene, so Build has to come first.
 */
#pragma once
// The block puzzle's play field on the headless clock: a 540 x 960 screen, a seeded random source, a
// set date-time, an in-memory store with the tutorial already done (unless a test says otherwise), and
// the pointer pressed, moved and released where a player's finger goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/block_puzzle/AudioManager.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleBoardScene.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/GameBoardGenerator.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"
#include "games/cards_blocks/block_puzzle/GamePlayUI.h"
#include "games/cards_blocks/block_puzzle/HudSeams.h"
#include "games/cards_blocks/block_puzzle/InGameHelp.h"
#include "games/cards_blocks/block_puzzle/Rescue.h"
#include "games/cards_blocks/block_puzzle/ScoreManager.h"
#include "games/cards_blocks/block_puzzle/StackManager.h"
#include "platform/Platform.h"
#include "services/ads/TalmorAdManager.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterScene.h"
#include "support/TestState.h"

// Shape ids of the shipped lists.
namespace shape_ids {
constexpr int kSingle = 1, kH2 = 2, kH3 = 3, kH4 = 4, kH5 = 5, kV2 = 6, kV3 = 7, kSquare2 = 10, kSquare3 = 11,
              kL = 12, kJ = 13, kT = 14, kS = 15, kZ = 16;
}

class BlockPuzzleTest : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 540, kScreenHeight = 960;

    void SetUp() override {
        back = test_support::ResetForTest(20261228, {2026, 12, 28, 10, 0, 0});
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::UISystem::SetScreenSize(kScreenWidth, kScreenHeight);
        engine::EventSystem::EnsureInstalled();
        TalmorAdManager::ClearRecorded();
        // The sink holds this fixture's address, so it must not outlive the test.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
        engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 1);
    }
    void TearDown() override {
        // Detached before the resets, so a line logged during them cannot reach this fixture's
        // logs.
        engine::Log::SetSink(nullptr);
        test_support::ResetAfterTest();
        engine::Screen::Reset();
    }

    // The analytics service running, with the legacy end-of-game events switched on.
    void StartAnalytics() {
        // The setting goes in before the service starts, so the service has it from its first
        // read.
        platform::ConfigValues remote;
        remote["config_off_fire_old_event"] = "false";
        back.remoteConfig->remote = remote;
        engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        // A failed assert leaves only this helper: the test goes on, with the records not cleared.
        ASSERT_TRUE(test_support::StartAnalyticsService());
        // Drops what start-up recorded, so Events finds only what the test itself causes.
        back.analytics->records.clear();
    }
    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }

    void Build(GameMode mode = GameMode::CLASSIC, BlockPuzzleRules rules = BlockPuzzleRules::Load()) {
        scene = BuildBlockPuzzleBoard({.mode = mode, .rules = rules});
        Frames(2);
    }
    // A game on the built board; its trays emptied for the test to fill.
    void Play(GameMode mode, std::shared_ptr<PreviousSessionData> stored = nullptr) {
        // Needs a built scene. A stored board, score and move count survive this call, but stored
        // shapes are thrown out with the trays; a test that wants them calls StartBlockPuzzleGame
        // itself.
        StartBlockPuzzleGame(scene, mode, std::move(stored));
        Seconds(0.5);
        EmptyTrays();
    }
    // Each string is one row from the top, its cells separated by commas, with -1 for an empty
    // cell.
    static std::shared_ptr<PreviousSessionData> Stored(std::vector<std::string> rows, int score = 0,
                                                       int moves = 0) {
        auto data = std::make_shared<PreviousSessionData>();
        data->blockGridInfo = std::move(rows);
        data->score = score;
        data->movesCount = moves;
        return data;
    }
    // ids and counts are parallel lists: "11,12" with "1,1" asks for one block of each id. The
    // result is returned as the base type but still holds the level data.
    static std::shared_ptr<PreviousSessionData> Level(std::vector<std::string> rows, std::string ids,
                                                      std::string counts, int targetScore = -1,
                                                      int score = 0) {
        auto data = std::make_shared<AdvantureSessionData>(*Stored(std::move(rows), score));
        data->targetBlock = std::move(ids);
        data->numberTargetBlock = std::move(counts);
        data->targetScore = std::to_string(targetScore);
        return data;
    }

    // ---- the board ----

    Block* Cell(int row, int column) const { return scene.gamePlay->GetBlock(row, column); }
    // The position must be on the board: Cell gives null outside it, and this does not check.
    void Fill(int row, int column, int id = 2) { Cell(row, column)->ConvertToFilledBlock(id); }
    // Skipped columns are left as they are, not emptied.
    void FillRow(int row, std::vector<int> skipColumns = {}, int id = 2) {
        for (int c = 0; c < 8; ++c)
            if (std::find(skipColumns.begin(), skipColumns.end(), c) == skipColumns.end()) Fill(row, c, id);
    }
    void FillColumn(int column, std::vector<int> skipRows = {}, int id = 2) {
        for (int r = 0; r < 8; ++r)
            if (std::find(skipRows.begin(), skipRows.end(), r) == skipRows.end()) Fill(r, column, id);
    }
    // Counts the data and not the look, so a cell that is still shrinking after a clear already
    // counts as empty.
    int FilledCount() const {
        int n = 0;
        for (const auto& cell : scene.gamePlay->blockGrid) n += cell->isFilled ? 1 : 0;
        return n;
    }

    // ---- trays ----

    void EmptyTrays() {
        scene.spawner->ClearShapeContainers();
        Frames(1);
    }
    // Shape `id` alone in tray `tray`, started (blocks read, colour drawn).
    ShapeInfo* Put(int id, int tray = 0) {
        // Adds to the tray without emptying it, so a tray in use needs EmptyTrays first.
        ShapeInfo* shape = scene.spawner->CreateShapeWithID(scene.trays[static_cast<size_t>(tray)], id);
        scene.spawner->UpdateShapeInfor();
        Seconds(0.4);  // started and slid into its tray
        return shape;
    }
    ShapeInfo* InTray(int tray) const {
        return BlockShapeSpawner::ShapeIn(scene.trays[static_cast<size_t>(tray)]);
    }

    // ---- the pointer ----

    engine::Vector2 ScreenOfWorld(engine::Vector3 world) const {
        return engine::UISystem::CanvasToScreen(scene.canvas->WorldToCanvas(world));
    }
    engine::Vector2 TrayPoint(int tray) const {
        return engine::ui::GetRectTransform(scene.trays[static_cast<size_t>(tray)]->gameObject())
            ->ScreenCenter();
    }
    // One frame per call, so a press, each move and the release are all seen by the game
    // separately.
    static void PointerAt(engine::Vector2 at, bool down) {
        engine::Input::InjectPointer(at, down);
        engine::Runtime::StepFrames(1);
    }
    // Presses the tray's shape and drags it until its first block is over the cell (or `target` world
    // point when given), as a finger does: the shape rides one unit above it.
    void DragTo(int tray, std::function<engine::Vector3()> firstBlockTarget, bool release = true,
                int steps = 6) {
        const engine::Vector2 from = TrayPoint(tray);
        PointerAt(from, true);
        // Looked up and measured after the press frame, so the offset below belongs to the shape
        // as it is held.
        ShapeInfo* shape = InTray(tray);
        engine::Vector3 offset{0, 0, 0};
        if (shape && shape->firstBlock())
            offset = shape->firstBlock()->transform->position() - shape->transform()->position();
        // Works back from the first block to the finger. With the target at (1, 2) and the first
        // block at (-0.5, 0.5) from the shape's centre, the finger goes to (1.5, 0.5); the shape
        // rides at (1.5, 1.5) and its first block lands on (1, 2).
        engine::Vector3 finger = firstBlockTarget() - offset - engine::Vector3{0, 1, 0};
        const engine::Vector2 to = ScreenOfWorld(finger);
        // Starts at 1 because the press already covered the starting point. Six steps make nine
        // frames in all: the press, six moves, one held frame and the release.
        for (int i = 1; i <= steps; ++i)
            PointerAt(engine::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)),
                      true);
        PointerAt(to, true);
        // Without the release the pointer stays down, and the test has to lift it itself.
        if (release) PointerAt(to, false);
    }
    void DragToCell(int tray, int row, int column, bool release = true, int steps = 6) {
        DragTo(
            tray, [this, row, column] { return Cell(row, column)->transform()->position(); }, release, steps);
    }
    // A drop and everything it sets off: the outcome, the clears, the line score and the refill's check.
    void Drop(int tray, int row, int column) {
        DragToCell(tray, row, column);
        Seconds(0.7);
    }

    // ---- time ----

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // Sixty frames make a second, rounded to the nearest frame: 0.17 s is 10.2 and runs 10 frames.
    // Rounding also keeps a product just under a whole number from losing a frame.
    static void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    // Searches everything logged since SetUp, not just the latest lines.
    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    BlockPuzzleBoard scene;
    std::vector<std::string> logs;
    platform::RecordingBackends back;
};
