// One Line's heaviest steps: building the largest shipped board (7 x 10, 70 pooled cells placed and
// coloured, the camera fitted) and opening the largest pack's level grid (30 pooled buttons laid out
// and marked from the progress record).
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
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

}  // namespace
