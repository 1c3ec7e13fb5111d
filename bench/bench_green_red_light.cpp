// Red light, green light headless on a crowded map: ten bots and every piece a map can hold (the
// shipped maps' peels, walls, teleport pads, swinging traps, shield pickups and bombs laid together,
// plus a wandering decoration), the player zigzagging across the start row on green and standing on
// yellow and red, the bots running and freezing with the light. Reports the median per frame of the
// fixed steps (FixedUpdate and the physics step), of those plus Update, and of the whole frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchTiming.h"
#include "core/catalogue/ListLevels.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Random.h"
#include "games/arcade/green_red_light/GreenRedLightData.h"
#include "games/arcade/green_red_light/GreenRedLightManager.h"
#include "games/arcade/green_red_light/GreenRedLightScenes.h"
#include "games/arcade/green_red_light/MapPieces.h"
#include "games/arcade/green_red_light/Runners.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;

constexpr int kBots = 10;

// Every shipped map's pieces on one field, and ten bots spread over the start row.
GreenRedLightMapData CrowdedMap() {
    const GreenRedLightData data = LoadGreenRedLightData(kGreenRedLightDataFile);
    GreenRedLightMapData all;
    all.name = "crowded";
    for (const GreenRedLightMapData& map : data.maps) {
        auto add = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
        add(all.bananas, map.bananas);
        add(all.shields, map.shields);
        add(all.walls, map.walls);
        add(all.teleports, map.teleports);
        add(all.traps, map.traps);
        add(all.bombs, map.bombs);
    }
    for (int i = 0; i < kBots; ++i)
        all.bots.push_back({-4.5f + static_cast<float>(i), data.startY - 0.6f - 0.2f * static_cast<float>(i % 3)});
    return all;
}

// Marks the end of Update: added after everything else in the scene, its Update runs last.
class UpdateMark : public engine::Behaviour {
public:
    Clock::time_point at{};
    void Update() override { at = Clock::now(); }
};

void BM_CrowdedMapFrame(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Random::Seed(20261228);  // the same light lengths and bot draws every run
    engine::Screen::SetSize(1080, 1920);
    engine::UISystem::SetScreenSize(1080, 1920);
    engine::EventSystem::EnsureInstalled();
    RegisterGreenRedLightScenes();
    // The second map's slot holds the crowded map; the stored level sends the round there, and the
    // theme chooser it opens is answered as a player's pick would be.
    const GreenRedLightMapData crowded = CrowdedMap();
    engine::Templates::Register(GreenRedLightMapTemplate(1),
                                [crowded](engine::GameObject& root) {
                                    BuildGreenRedLightMap(root, crowded);
                                    engine::GameObject* wanderer = engine::GameObject::Create("Wanderer", root.transform());
                                    wanderer->AddComponent<RandomMovement>();
                                });
    engine::Prefs::SetInt(GreenRedLightManager::kLevelKey, 1);
    engine::SceneManager::LoadSceneAsync(SceneKeyOf(LEVEL_NAME::LVL_RED_LIGHT), engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(3);
    GreenRedLightManager* game = GreenRedLightManager::Ins.get();
    if (!game || !game->playMove || !game->Map()) {
        state.SkipWithError("the round did not start");
        engine::Runtime::Reset();
        return;
    }
    game->StartGameNormal();
    PlayerMove* player = game->playMove.get();
    player->useStickOverride = true;
    auto* mark = engine::GameObject::Create("UpdateMark")->AddComponent<UpdateMark>();
    Clock::time_point afterPhysics{};
    const int physicsMark = engine::Runtime::AddSystem(engine::Phase::Physics, [&] { afterPhysics = Clock::now(); });
    engine::Runtime::StepFrames(2);
    const size_t botsAtStart = game->Map()->gameObject()->GetComponentsInChildren<BotMove>().size();

    std::vector<double> fixedSteps, physicsAndUpdate, whole;
    float across = 1;
    int greenFrames = 0;
    for (auto _ : state) {
        // On green the player runs across the start row, turning at the sides; otherwise it stands.
        const float x = player->transform()->position().x;
        if (x > 2.5f) across = -1;
        if (x < -2.5f) across = 1;
        const bool green = game->LightName() == "green";
        greenFrames += green ? 1 : 0;
        player->stickOverride = green ? engine::Vector2{across, 0} : engine::Vector2{0, 0};
        const auto begin = Clock::now();
        afterPhysics = begin;
        engine::Runtime::Step(engine::Runtime::kHeadlessFrame);
        const auto end = Clock::now();
        fixedSteps.push_back(Micros(begin, afterPhysics));
        physicsAndUpdate.push_back(Micros(begin, mark->at));
        whole.push_back(Micros(begin, end));
    }
    // Bots that walk into a trap or a blast drop out, as in play.
    const size_t botsAtEnd = game->Map()->gameObject()->GetComponentsInChildren<BotMove>().size();
    state.counters["median_fixed_steps_us"] = Median(fixedSteps);
    state.counters["median_physics_and_update_us"] = Median(physicsAndUpdate);
    state.counters["median_frame_us"] = Median(whole);
    state.counters["bots"] = static_cast<double>(botsAtStart);
    state.counters["bots_left"] = static_cast<double>(botsAtEnd);
    state.counters["bombs"] = static_cast<double>(game->Map()->bombAll.size());
    state.counters["green_frames"] = greenFrames;
    state.counters["player_out"] = game->isDoneGame ? 1 : 0;
    engine::Runtime::RemoveSystem(physicsMark);
    engine::Runtime::Reset();
}
BENCHMARK(BM_CrowdedMapFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
