// The block puzzle's fit tests, each far below a frame (16.7 ms): the anywhere placement check for every
// shape of both lists on an empty, a half-full and a checkerboard 8 x 8 board, the tray check of three
// shapes, and the fitted refill on a fragmented board. Reports medians in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchTiming.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"
#include "games/cards_blocks/block_puzzle/BlockPuzzleBoardScene.h"
#include "games/cards_blocks/block_puzzle/BlockShapeSpawner.h"
#include "games/cards_blocks/block_puzzle/GameController.h"
#include "games/cards_blocks/block_puzzle/GamePlay.h"

namespace {

using bench::Clock;
using bench::Median;
using bench::Micros;

enum class Board { Empty, HalfFull, Checkerboard, Fragmented };

BlockPuzzleBoard Setup(Board kind) {
    engine::Runtime::ResetAll();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Prefs::SetInt(GameController::kBasicHelpShownKey, 1);
    engine::Random::Seed(20261228);
    BlockPuzzleBoard scene = BuildBlockPuzzleBoard();
    engine::Runtime::StepFrames(2);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            bool filled = false;
            switch (kind) {
                case Board::Empty:
                    break;
                case Board::HalfFull:
                    filled = r >= 4;
                    break;
                case Board::Checkerboard:
                    filled = (r + c) % 2 == 0;
                    break;
                // Holes of one to three cells scattered over a mostly full board.
                case Board::Fragmented:
                    filled = !((r * 3 + c * 5) % 7 == 0 || (r == 6 && c < 3) || (c == 7 && r < 2));
                    break;
            }
            if (filled) scene.gamePlay->GetBlock(r, c)->ConvertToFilledBlock(2);
        }
    return scene;
}

void BM_AnywherePlacementEveryShape(benchmark::State& state) {
    BlockPuzzleBoard scene = Setup(static_cast<Board>(state.range(0)));
    std::vector<ShapeInfo*> shapes = scene.spawner->shapeBlockList->GetAllShapeObjects();
    for (ShapeInfo* shape : scene.spawner->shapeBlockList_Plus->GetAllShapeObjects()) shapes.push_back(shape);
    std::vector<double> times;
    int fitting = 0;
    for (auto _ : state) {
        auto begin = Clock::now();
        fitting = 0;
        for (ShapeInfo* shape : shapes) fitting += scene.gamePlay->CheckShapeCanPlace(shape) ? 1 : 0;
        times.push_back(Micros(begin, Clock::now()));
        benchmark::DoNotOptimize(fitting);
    }
    state.counters["median_us"] = Median(times);
    state.counters["shapes"] = static_cast<double>(shapes.size());
    state.counters["fitting"] = fitting;
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_AnywherePlacementEveryShape)
    ->Arg(static_cast<int>(Board::Empty))
    ->Arg(static_cast<int>(Board::HalfFull))
    ->Arg(static_cast<int>(Board::Checkerboard))
    ->ArgName("board");

void BM_TrayCheck(benchmark::State& state) {
    BlockPuzzleBoard scene = Setup(Board::HalfFull);
    std::vector<ShapeInfo*> trays;
    for (int id : {11, 9, 19}) {  // the big square, the long line, the big corner: the slowest to place
        const ShapeBlockSpawn* entry = scene.spawner->shapeBlockList->FindById(id);
        trays.push_back(entry->shapeBlock.get());
    }
    std::vector<double> times;
    for (auto _ : state) {
        auto begin = Clock::now();
        const bool any = scene.gamePlay->CanExistingBlocksPlaced(trays);
        for (ShapeInfo* shape : trays) benchmark::DoNotOptimize(scene.gamePlay->CheckShapeCanPlace(shape));
        times.push_back(Micros(begin, Clock::now()));
        benchmark::DoNotOptimize(any);
    }
    state.counters["median_us"] = Median(times);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_TrayCheck);

void BM_FittedRefillOnAFragmentedBoard(benchmark::State& state) {
    BlockPuzzleBoard scene = Setup(Board::Fragmented);
    std::vector<double> times;
    size_t picks = 0;
    for (auto _ : state) {
        auto begin = Clock::now();
        scene.spawner->CreateShapeWithAI();
        times.push_back(Micros(begin, Clock::now()));
        picks = scene.spawner->lastSuitableShapes.size();
        state.PauseTiming();
        engine::Runtime::StepFrames(1);  // the trays' old shapes go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["median_us"] = Median(times);
    state.counters["picks"] = static_cast<double>(picks);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_FittedRefillOnAFragmentedBoard);

}  // namespace
