// Drop toy's frame at the end of a full countdown: a toy dropped every half second for the whole time
// (the claw gliding, the basket moving after each catch), the toys that missed still lying in the
// scene. Then the frame's physics step and the drawing of the scene off screen, each reported as the
// median.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchTiming.h"
#include "core/catalogue/ListLevels.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "games/puzzles/drop_toy/DropToyContrller.h"
#include "games/puzzles/drop_toy/DropToyScenes.h"
#include "ui/end_screens/EndScreenTemplates.h"
#include "ui/mission/MissionCount.h"
#include "ui/mission/MissionTime.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;

// The scene on its own, played by taps until the countdown ends; the target set out of reach.
DropToyContrller* PlayAWholeCountdown() {
    engine::Screen::SetSize(1080, 1920);
    engine::UISystem::SetScreenSize(1080, 1920);
    engine::EventSystem::EnsureInstalled();
    RegisterSoundManagerTemplate();  // the countdown's warning plays through it
    RegisterEndScreenTemplates();    // the shared end screens and mission widgets
    RegisterDropToyScenes();
    engine::SceneManager::LoadSceneAsync(SceneKeyOf(LEVEL_NAME::LVL_DROP_TOY), engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(3);
    DropToyContrller* game = DropToyContrller::Ins();
    if (!game || !game->missionCount) return nullptr;
    game->missionCount->numMission = 1000;
    const engine::Vector2 field{540, 900};
    while (game->currentGameState != DropToy::GameState::END_GAME) {
        if (game->ClawReady()) {
            engine::Input::InjectPointer(field, true);
            engine::Runtime::StepFrames(1);
            engine::Input::InjectPointer(field, false);
        }
        engine::Runtime::StepFrames(1);
    }
    engine::Runtime::StepFrames(60);  // the last toys land
    return game;
}

void BM_FullCountdownOfToys(benchmark::State& state) {
    engine::Runtime::Reset();
    if (!engine::Renderer::InitOffscreen(1080, 1920)) {
        state.SkipWithError("no offscreen surface");
        return;
    }
    DropToyContrller* game = PlayAWholeCountdown();
    if (!game) {
        state.SkipWithError("no drop toy scene");
        return;
    }
    int inScene = 0;
    for (const auto& toy : game->droppedToys)
        if (toy && toy->gameObject()->activeSelf()) ++inScene;
    std::vector<double> steps, draws;
    for (auto _ : state) {
        auto begin = Clock::now();
        engine::Physics2D::Simulate(engine::Time::fixedDeltaTime);
        auto stepped = Clock::now();
        engine::Renderer::Render();
        SDL_RenderFlush(engine::Renderer::offscreen()->sdlRenderer());
        auto drawn = Clock::now();
        steps.push_back(Micros(begin, stepped));
        draws.push_back(Micros(stepped, drawn));
    }
    state.counters["median_step_us"] = Median(steps);
    state.counters["median_draw_us"] = Median(draws);
    state.counters["toys_dropped"] = static_cast<double>(game->droppedToys.size());
    state.counters["toys_in_scene"] = inScene;
    state.counters["catches"] = game->missionCount->numNow;
    engine::Runtime::Reset();
    engine::Renderer::Shutdown();
}
BENCHMARK(BM_FullCountdownOfToys)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
