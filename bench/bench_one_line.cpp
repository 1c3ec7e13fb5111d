// One Line's heaviest steps: building the largest shipped board (7 x 10, 70 pooled cells placed and
// coloured, the camera fitted), opening the largest pack's level grid (30 pooled buttons laid out
// and marked from the progress record), a drag over the largest board (the hit test, the stroke
// extended and stepped back, a note each), and a hint on the largest level.
#include <benchmark/benchmark.h>

#include "core/sound/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "games/common/MiniGame.h"
#include "games/puzzles/one_line/OneLineBlock.h"
#include "games/puzzles/one_line/OneLineGameplayControl.h"
#include "games/puzzles/one_line/OneLineScene.h"
#include "games/puzzles/one_line/OneLineWindows.h"
#include "games/puzzles/one_line/OnelineGameManager.h"
#include "games/puzzles/one_line/WindowManager.h"

namespace {

using OneLine = OnelineGame::GameManager;

void LoadScene() {
    engine::Runtime::ResetAll();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Screen::SetSize(1080, 1920);
    RegisterSoundManagerTemplate();  // the stroke's notes play on the shared effect source
    engine::SceneManager::RegisterScene("OneLineBench",
                                        [](engine::Scene&) { BuildOneLineScene("OneLineBench"); });
    engine::SceneManager::LoadSceneAsync("OneLineBench", engine::LoadSceneMode::Single);
    engine::Runtime::StepSeconds(1);
}

void BM_BuildLargestBoard(benchmark::State& state) {
    LoadScene();
    OneLine::LoadGameData("OneLine");
    const std::string text = OneLine::LoadLevel("Master", 30);
    OneLineGameplayControl* board = WindowManager::GetWindowByName(WindowName::GW_GAME_PLAY)
                                        ->obj->GetComponent<GW_GAME_PLAY>()
                                        ->OneLineGameplay.get();
    board->gameObject()->SetActive(true);
    for (auto _ : state) {
        board->BuildBoard(text);
        benchmark::DoNotOptimize(board->listBlocks.size());
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_BuildLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_OpenLargestPackLevelGrid(benchmark::State& state) {
    LoadScene();
    engine::Prefs::SetString("OneLine",
                             R"({"beginner":[],"medium":[],"expert":[],"master":[1,2,3,4,5,6,7,8]})");
    OneLine::currentPackType = PackType::Master;
    OneLine::currentPackName = "Master";
    OneLine::currentPackModule = LevelPackModule{.packType = PackType::Master, .LevelsCount = 30};
    engine::GameObject* grid = WindowManager::GetWindowByName(WindowName::GW_LEVEL_SELECT)->obj.get();
    for (auto _ : state) {
        grid->SetActive(true);
        engine::Runtime::StepFrames(1);  // laid out and drawn once
        grid->SetActive(false);
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_OpenLargestPackLevelGrid)->Unit(benchmark::kMicrosecond);

// The largest level on an active board, in play.
OneLineGameplayControl* PlayLargestLevel() {
    LoadScene();
    OneLine::LoadGameData("OneLine");
    OneLineGameplayControl* board = WindowManager::GetWindowByName(WindowName::GW_GAME_PLAY)
                                        ->obj->GetComponent<GW_GAME_PLAY>()
                                        ->OneLineGameplay.get();
    board->gameObject()->SetActive(true);
    board->BuildBoard(OneLine::LoadLevel("Master", 30));
    OneLine::gameState = OnelineGame::GameState::PLAYING;
    engine::Runtime::StepFrames(2);
    return board;
}

PointerEventData PointerOn(const OneLineBlock& cell) {
    const engine::Vector3 screen = minigame::MainCamera()->WorldToScreenPoint(cell.transform()->position());
    return {0, {screen.x, screen.y}, {}};
}

void BM_DragOverLargestBoard(benchmark::State& state) {
    OneLineGameplayControl* board = PlayLargestLevel();
    const PointerEventData start = PointerOn(*board->hintList[0]);
    const PointerEventData next = PointerOn(*board->hintList[1]);
    board->HandlePointerDown(start);
    // One frame each way, as a finger moves: the notes end on the frame clock as they would in play.
    for (auto _ : state) {
        board->HandleDrag(next);  // extends
        engine::Runtime::StepFrames(1);
        board->HandleDrag(start);  // steps back
        engine::Runtime::StepFrames(1);
        benchmark::DoNotOptimize(board->listCurrentBlocks.size());
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_DragOverLargestBoard)->Unit(benchmark::kMicrosecond);

void BM_HintOnLargestLevel(benchmark::State& state) {
    OneLineGameplayControl* board = PlayLargestLevel();
    for (auto _ : state) {
        board->hintCount = 0;
        board->Hint();
        benchmark::DoNotOptimize(board->listCurrentBlocks.size());
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_HintOnLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
