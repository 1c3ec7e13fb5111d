#pragma once
// One Line played under the real master scene, headless: the lobby's controller, player data, award
// service and analytics over an in-memory store, a seeded random source and a set wall clock. Touches go
// to the board's relay at the screen point of a cell, as the event system passes them on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogue/ListLevels.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "games/common/MiniGame.h"
#include "games/puzzles/one_line/OneLineBlock.h"
#include "games/puzzles/one_line/OneLineGameplayControl.h"
#include "games/puzzles/one_line/OneLineScene.h"
#include "games/puzzles/one_line/OneLineWindows.h"
#include "games/puzzles/one_line/OnelineGameManager.h"
#include "games/puzzles/one_line/WindowManager.h"
#include "lobby/currency/CurrencyManager.h"
#include "support/MasterSceneFixture.h"

class OneLinePlayTest : public MasterSceneFixture {
protected:
    using OneLine = OnelineGame::GameManager;
    using State = OnelineGame::GameState;
    static constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

    void SetUp() override { SetUpAt({2026, 12, 28, 10, 0, 0}); }
    void SetUpAt(const engine::DateTime& now) {
        SetUpMaster(20261228, now, kScreenWidth, kScreenHeight);
        RegisterOneLineScenes();
    }

    // The lobby opens One Line: the scene settles on the pack window.
    void OpenGame() {
        Game()->LoadOnlyLevel(ToInt(LEVEL_NAME::LVL_ONELINE));
        ASSERT_TRUE(Settle());
        Seconds(1);
    }
    // The pack's tile pressed: play opens at the pack's stored level.
    void OpenPack(PackType pack) {
        PackItem(pack)->GotoSelectLevel();
        Seconds(1);
        ASSERT_EQ(OneLine::gameState, State::PLAYING);
    }
    void Play(PackType pack) {
        LaunchMaster();
        OpenGame();
        OpenPack(pack);
    }
    static LevelPackItem* PackItem(PackType pack) {
        return WindowManager::GetWindowByName(WindowName::GW_LEVEL_PACK)
            ->obj->GetComponent<GW_LEVEL_PACK_SELECT>()
            ->listLevelPackItem[static_cast<int>(pack)]
            .get();
    }
    static GW_GAME_PLAY* PlayWindow() { return GW_GAME_PLAY::instance.get(); }
    static OneLineGameplayControl* Board() { return OneLineGameplayControl::instance.get(); }
    static bool Shown(WindowName name) { return WindowManager::GetWindowByName(name)->obj->activeSelf(); }
    static void Seconds(double seconds) { engine::Runtime::StepSeconds(seconds); }

    static PointerEventData At(int id) {
        const engine::Vector3 world = Board()->listBlocks[id]->transform()->position();
        const engine::Vector3 screen = minigame::MainCamera()->WorldToScreenPoint(world);
        return {0, {screen.x, screen.y}, {}};
    }
    // A press and its release on a cell.
    static void Tap(int id) {
        Board()->HandlePointerDown(At(id));
        Board()->HandlePointerUp(At(id));
    }
    static void Taps(const std::vector<int>& ids) {
        for (int id : ids) Tap(id);
    }
    static std::vector<int> Stroke() {
        std::vector<int> ids;
        for (const auto& cell : Board()->listCurrentBlocks) ids.push_back(cell->id);
        return ids;
    }
    static int Head() { return Board()->currentBlock ? Board()->currentBlock->id : -1; }
    // The cells drawn filled, in id order.
    static std::vector<int> Filled() {
        std::vector<int> ids;
        for (const auto& cell : Board()->listBlocks)
            if (cell->isFilled()) ids.push_back(cell->id);
        return ids;
    }
    static std::vector<std::string> NotesPlayed() {
        std::vector<std::string> notes;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.clip.starts_with("note/") && event.kind == engine::AudioEventKind::STARTED)
                notes.push_back(event.clip);
        return notes;
    }
    size_t Awards() const { return Game()->currencyManager->awardedGames.size(); }
    // Wins the level in play with one hint that reveals the whole path, and lets the advance run.
    void WinByHint() {
        const int level = OneLine::currentLevel;
        Board()->hintStep = 1000;
        Board()->Hint();
        ASSERT_EQ(OneLine::gameState, State::WIN);
        ASSERT_TRUE(engine::Runtime::StepUntil([level] { return OneLine::currentLevel > level; }, 900));
    }
};
