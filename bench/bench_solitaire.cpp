// The solitaire's hint search on a hard table (long face-up runs in every tableau, a full waste, and
// nothing to suggest before the draw), a whole beginner's deal played by hints, a frame of the card
// views in a deal, a hint's copies from the view pool, and the real game's headless frame on a still
// table and while a card is dragged.
#include <benchmark/benchmark.h>

#include "bench/GameRun.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "tests/games/cards_blocks/solitaire/CardTable.h"
#include "tests/games/cards_blocks/solitaire/SolitaireTable.h"

namespace {

using solitaire_test::Suit;
using solitaire_test::Table;
using solitaire_test::Type;

void FreshRuntime() {
    engine::Runtime::ResetAll();
    engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::Log::SetEnabled(false);
}

// Seven runs from King or Six down over a face-down card each, no Ace in sight, and a waste whose top
// card fits nowhere: every card of every run is tried against every pile before the hint settles for
// drawing the stock's last card.
void SetHardTable(Table& table) {
    table.ClearTable();
    auto run = [&table](int tableau, Card* hidden, std::vector<std::pair<Suit, Type>> cards) {
        std::vector<Card*> column = {hidden};
        for (auto [suit, type] : cards) column.push_back(table.card(suit, type));
        table.Place(table.tableau(tableau), column, 1);
    };
    auto descending = [](Suit first, Suit second, int from, int to) {
        std::vector<std::pair<Suit, Type>> cards;
        for (int rank = from; rank >= to; --rank)
            cards.push_back({(from - rank) % 2 == 0 ? first : second, static_cast<Type>(rank)});
        return cards;
    };
    run(0, table.card(Suit::Spade, Type::Ace), descending(Suit::Spade, Suit::Heart, 12, 7));
    run(1, table.card(Suit::Club, Type::Ace), descending(Suit::Club, Suit::Diamond, 12, 7));
    run(2, table.card(Suit::Heart, Type::Ace), descending(Suit::Heart, Suit::Spade, 12, 7));
    run(3, table.card(Suit::Diamond, Type::Ace), descending(Suit::Diamond, Suit::Club, 12, 7));
    run(4, table.card(Suit::Spade, Type::Two), descending(Suit::Spade, Suit::Heart, 5, 2));
    run(5, table.card(Suit::Heart, Type::Two), descending(Suit::Club, Suit::Diamond, 5, 2));
    run(6, table.card(Suit::Diamond, Type::Two), descending(Suit::Heart, Suit::Spade, 5, 2));
    std::vector<Card*> waste;
    for (auto [suit, type] : std::vector<std::pair<Suit, Type>>{{Suit::Spade, Type::Seven},
                                                                {Suit::Heart, Type::Seven},
                                                                {Suit::Club, Type::Seven},
                                                                {Suit::Diamond, Type::Seven},
                                                                {Suit::Club, Type::Two},
                                                                {Suit::Diamond, Type::Four},
                                                                {Suit::Club, Type::Three},
                                                                {Suit::Club, Type::Five}})
        waste.push_back(table.card(suit, type));
    table.Place(table.waste(), waste);
    table.Place(table.stock(), {table.card(Suit::Diamond, Type::Six)}, 1);
}

void BM_HintOnAHardTable(benchmark::State& state) {
    FreshRuntime();
    {
        Table table(1);
        SetHardTable(table);
        HintService& hints = table.solitaire->hintService;
        const std::optional<Hint> first = hints.GetHint();
        if (!first || first->Pile != table.game().PileWaste || !first->Card->IsDrawable()) {
            state.SkipWithError("the hard table should leave only the draw to suggest");
        }
        for (auto _ : state) benchmark::DoNotOptimize(hints.GetHint());
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_HintOnAHardTable);

// A beginner's deck from deal to the last card, the player doing what the hint says; the deal's own
// timed steps are not counted.
void BM_DealPlayedByHints(benchmark::State& state) {
    FreshRuntime();
    const CardDeckDatabase decks = CardDeckDatabase::Load();
    int64_t actions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Prefs::SetInt("LevelSoli", 0);
        auto table = std::make_unique<Table>(1);
        table->shell->deckDatabase.decks = {decks.decks.at(0)};
        const bool dealt = table->Deal();
        state.ResumeTiming();
        const int played =
            dealt ? solitaire_test::PlayByHints(table->game(), table->solitaire->hintService) : -1;
        if (played < 0) state.SkipWithError("the beginner's deck was not won by hints");
        actions += played;
        state.PauseTiming();
        table.reset();
        engine::Runtime::Reset();
        state.ResumeTiming();
    }
    state.counters["actions"] =
        benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kAvgIterations);
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_DealPlayedByHints)->Unit(benchmark::kMicrosecond);

// One frame of the table while its 52 card views fly, flip and land in a deal (a new deal once one
// has landed): the views' tweens, subscriptions and colliders, no drawing.
void BM_CardViewsFrameWhileDealing(benchmark::State& state) {
    FreshRuntime();
    {
        solitaire_test::CardTable table(3);
        table.game().NewMatch();
        for (auto _ : state) {
            if (table.state() == Game::State::Playing && table.AllLanded()) {
                state.PauseTiming();
                table.game().NewMatch();
                state.ResumeTiming();
            }
            engine::Runtime::StepFrames(1);
        }
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_CardViewsFrameWhileDealing)->Unit(benchmark::kMicrosecond);

// A hint's copies of a five-card run taken from the pool and given back.
void BM_HintCopiesFromThePool(benchmark::State& state) {
    FreshRuntime();
    {
        solitaire_test::CardTable table(3);
        std::vector<Card*> run;
        for (Type type : {Type::King, Type::Queen, Type::Jack, Type::Ten, Type::Nine})
            run.push_back(table.card(Suit::Spade, type));
        for (auto _ : state) {
            const std::vector<Card*> copies = table.spawner->MakeCopies(run);
            for (Card* copy : copies) table.spawner->Despawn(copy);
        }
        state.counters["views"] = static_cast<double>(table.factory->MadeCount());
    }
    engine::Runtime::ResetAll();
}
BENCHMARK(BM_HintCopiesFromThePool)->Unit(benchmark::kMicrosecond);

// The real game, headless, from a fresh install to a dealt table: the tile unlocked by its two videos,
// a new match, the how-to-play pages closed. Then `steps`.
bool RunTable(const std::string& steps) {
    return bench::RunGame(
        "wait 7\ncollab_collapse\nwait 0.5\ndrag 540 500 540 1400 0.6\nwait 1.5\ntap "
        "LVL_KLONDLIKE_SOLI\nwait 1\n"
        "tap PopUpUnlockLevel/Card/btnUnlockVideo\nwait_real 6\nad_close\nwait 1\n"
        "tap PopUpUnlockLevel/Card/btnUnlockVideo\nwait_real 6\nad_close\nwait 1\n"
        "tap PopUpUnlockLevel/Card/btnOpenGame\nwait 3\nwait_probe state = Home\ntap SoliHome/btnNewMatch\n"
        "wait_probe state = Playing\nwait 1\ntap objTutUI/card/btnCloseTut\nwait 2\n" +
        steps);
}

// A frame of the dealt table left alone, and one while the fourth column's top card is dragged up the
// table and back, a step a frame (the game's own pointer path: hit tests, the drag, the card's pose).
void BM_HeadlessTableFrames(benchmark::State& state) {
    bench::FrameSamples still, dragged;
    for (auto _ : state) {
        bench::Frames() = {};
        if (!RunTable("time_frames 600\nexpect_probe state = Playing\n"))
            state.SkipWithError("no dealt table");
        still = bench::Frames();
        bench::Frames() = {};
        if (!RunTable("time_drag 540 1098 540 500 150\ntime_drag 540 1098 540 500 150\n"))
            state.SkipWithError("no dealt table");
        dragged = bench::Frames();
    }
    state.counters["still_frame_cpu_us"] = bench::Median(still.frameCpuMicros);
    state.counters["drag_frame_cpu_us"] = bench::Median(dragged.frameCpuMicros);
    state.counters["drag_frame_us"] = bench::Median(dragged.frameMicros);
}
BENCHMARK(BM_HeadlessTableFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
