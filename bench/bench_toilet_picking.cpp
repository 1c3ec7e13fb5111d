// Toilet picking's drop on the largest shipped layout with every toilet taken: the container scan under
// the finger, the toilet sending the guest back to its own seat, the moods of every guest refreshed, the
// jumping guest's refused jump (its target is taken) with its second refresh, and the win test. Reports
// the median. And a whole frame of the shipped scene (its HUD, clock and boosters) on the largest level
// while a guest is dragged across it, and the frame of its drop.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchTiming.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "games/common/MiniGame.h"
#include "games/puzzles/toilet_picking/CollideHandler.h"
#include "games/puzzles/toilet_picking/Guest.h"
#include "games/puzzles/toilet_picking/LevelSpawner.h"
#include "games/puzzles/toilet_picking/Toilet.h"
#include "games/puzzles/toilet_picking/ToiletData.h"
#include "games/puzzles/toilet_picking/ToiletLevelManager.h"
#include "games/puzzles/toilet_picking/ToiletPickingBoard.h"
#include "games/puzzles/toilet_picking/ToiletPickingScenes.h"
#include "games/puzzles/toilet_picking/ToiletRoundUi.h"
#include "games/puzzles/toilet_picking/WaitingRoom.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;

// The shipped level with the most toilets, every free one given a seated guest but the last, which the
// player's one guest takes.
D_ToiletLevel FullLevel(int& freeColumn, int& freeRow) {
    const D_ToiletGeneral& data = ToiletGeneralData();
    const D_ToiletLevel* largest = nullptr;
    for (const auto* list : {&data.arrLevels, &data.dataLevelRotate})
        for (const D_ToiletLevel& level : *list)
            if (!largest || level.lvlColumn * level.lvlRow > largest->lvlColumn * largest->lvlRow)
                largest = &level;
    D_ToiletLevel full = *largest;
    full.numberOfGuest = 1;
    freeColumn = freeRow = -1;
    for (int row = 0; row < full.lvlRow; ++row)
        for (int column = 0; column < full.lvlColumn; ++column) {
            auto& cell = full.matrixLvlArrange[static_cast<size_t>(column)][static_cast<size_t>(row)];
            if (cell != TypeToiletSlot::EMPTY) continue;
            cell = TypeToiletSlot::OCCUPIED_BY_NPC;
            freeColumn = column;
            freeRow = row;
        }
    full.matrixLvlArrange[static_cast<size_t>(freeColumn)][static_cast<size_t>(freeRow)] =
        TypeToiletSlot::EMPTY;
    return full;
}

// A fresh runtime on a 1080 x 1920 screen.
void FreshScreen() {
    engine::Runtime::Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::UISystem::SetScreenSize(1080, 1920);
    engine::EventSystem::EnsureInstalled();
}

void BM_DropOnAFullBoard(benchmark::State& state) {
    FreshScreen();
    toilet_picking::RegisterToiletPickingTemplates();
    engine::SceneManager::RegisterScene("BenchToilet", [](engine::Scene&) {
        minigame::SceneKit kit =
            minigame::BuildSceneKit(toilet_picking::ToiletPickingDefinition("BenchToilet"));
        toilet_picking::BuildToiletPickingBoard(kit);
    });
    engine::SceneManager::LoadSceneAsync("BenchToilet", engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(3);
    ToiletLevelManager* manager = ToiletLevelManager::Instance.get();
    int column = 0, row = 0;
    D_ToiletGeneral general = ToiletGeneralData();
    general.arrLevels = {FullLevel(column, row)};
    manager->levelSpawner->dataGeneral = &general;
    manager->StartLevelAt(0);
    engine::Runtime::StepFrames(2);
    GuestPlayer* guest = manager->listGuestPlayer.front().get();
    Toilet* seat = manager->ToiletAt(column, row);
    seat->EnterContainer(*guest);
    engine::Runtime::StepFrames(2);
    const engine::Vector3 at = minigame::MainCamera()->WorldToScreenPoint(seat->transform()->position());
    std::vector<double> drops;
    int taken = 0;
    for (auto _ : state) {
        auto begin = Clock::now();
        // What letting go of the guest over its own seat does.
        IContainer* container = nullptr;
        if (manager->Collide()->ScanContainer({at.x, at.y}, container)) {
            container->EnterContainer(*guest);
            guest->OnEnterNewContainer.Invoke(guest);
        }
        drops.push_back(Micros(begin, Clock::now()));
        taken += container == seat ? 1 : 0;
    }
    state.counters["median_drop_us"] = Median(drops);
    state.counters["toilets"] =
        static_cast<double>(general.arrLevels[0].lvlColumn * general.arrLevels[0].lvlRow);
    state.counters["guests"] = static_cast<double>(manager->listGuestPlayer.size() + manager->listNpc.size() +
                                                   manager->listMovingNpc.size());
    state.counters["found_its_seat"] = taken == static_cast<int>(drops.size()) ? 1 : 0;
    state.counters["won"] = manager->endgameResults.empty() ? 0 : 1;
    engine::Runtime::Reset();
}
BENCHMARK(BM_DropOnAFullBoard)->Iterations(300)->Unit(benchmark::kMicrosecond);

engine::Vector2 ScreenOf(const engine::Transform* t) {
    const engine::Vector3 s = minigame::MainCamera()->WorldToScreenPoint(t->position());
    return {s.x, s.y};
}

void BM_FrameWhileDraggingAndItsDrop(benchmark::State& state) {
    FreshScreen();
    RegisterToiletPickingScenes();
    engine::SceneManager::RegisterScene("BenchToiletRound", [](engine::Scene&) {
        toilet_picking::BuildToiletPickingScene("BenchToiletRound");
    });
    engine::SceneManager::LoadSceneAsync("BenchToiletRound", engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(3);
    ToiletLevelManager* manager = ToiletLevelManager::Instance.get();
    int column = 0, row = 0;
    D_ToiletGeneral general = ToiletGeneralData();
    general.arrLevels = {FullLevel(column, row)};
    general.arrLevels[0].numberOfGuest = general.waitingRoomPlaces;
    manager->levelSpawner->dataGeneral = &general;
    manager->uiLobby->Show(false, false);  // as its Play does
    manager->StartLevel();
    engine::Runtime::StepFrames(2);
    std::vector<double> frames, drops;
    int seated = 0;
    for (auto _ : state) {
        GuestPlayer* guest = nullptr;
        for (const auto& player : manager->listGuestPlayer)
            if (player && !player->SeatToilet()) guest = player.get();
        if (!guest) break;
        // Picked up, carried over the rows for twenty frames, let go over the free toilet.
        const engine::Vector2 from = ScreenOf(guest->transform());
        const engine::Vector2 to = ScreenOf(manager->ToiletAt(column, row)->transform());
        engine::Input::InjectPointer(from, true);
        engine::Runtime::StepFrames(1);
        for (int i = 1; i <= 20; ++i) {
            engine::Input::InjectPointer(engine::Vector2::Lerp(from, to, static_cast<float>(i) / 20), true);
            auto begin = Clock::now();
            engine::Runtime::StepFrames(1);
            frames.push_back(Micros(begin, Clock::now()));
        }
        engine::Input::InjectPointer(to, false);
        auto begin = Clock::now();
        engine::Runtime::StepFrames(1);
        drops.push_back(Micros(begin, Clock::now()));
        // Back to the waiting room for the next pass.
        if (guest->SeatToilet()) {
            ++seated;
            manager->levelSpawner->waitingRoom->EnterContainer(*guest);
            engine::Runtime::StepFrames(1);
        }
    }
    state.counters["median_drag_frame_us"] = frames.empty() ? 0 : Median(frames);
    state.counters["median_drop_frame_us"] = drops.empty() ? 0 : Median(drops);
    state.counters["drops_seated"] = static_cast<double>(seated);
    state.counters["toilets"] =
        static_cast<double>(general.arrLevels[0].lvlColumn * general.arrLevels[0].lvlRow);
    engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWhileDraggingAndItsDrop)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
