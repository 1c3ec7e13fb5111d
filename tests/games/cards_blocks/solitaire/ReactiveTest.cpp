// The models' reactive pieces: values, commands, lists and the owner that ends its subscriptions.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "games/cards_blocks/solitaire/Reactive.h"

namespace {

// Each test builds its own small model, subscribes callbacks that record into local vectors or
// counters, changes the model and compares what was recorded. The checks go through the public
// interface alone: Subscribe, Execute, CanExecute, Count and Dispose. The asynchronous command
// also needs a live host object, because its routine advances with the stepped frames.
TEST(ReactiveTest, AValueTellsItsCurrentValueAtOnceAndThenEachChange) {
    ReactiveProperty<int> value{3};
    std::vector<int> seen;
    std::vector<std::pair<int, int>> pairs;
    Disposable subscription = value.Subscribe([&seen](const int& v) { seen.push_back(v); });
    // No pair arrives on subscribing, as there is no earlier value yet, so the first is {3, 4}.
    // This subscription is separate from the one disposed below and still receives {5, 6}.
    value.SubscribePairwise([&pairs](const int& before, const int& now) { pairs.emplace_back(before, now); });
    value = 4;
    value = 4;  // the same value tells nobody
    value = 5;
    subscription.Dispose();
    value = 6;
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{3, 4}, {4, 5}, {5, 6}}));
}

TEST(ReactiveTest, ASubscriptionOutlivingItsValueEndsQuietly) {
    Disposable subscription;
    {
        ReactiveProperty<int> value{1};
        subscription = value.Subscribe([](const int&) {});
    }
    // The value died with the inner block, so this handle has no source left. The second call
    // checks that disposing twice is harmless too.
    subscription.Dispose();
    subscription.Dispose();
}

TEST(ReactiveTest, ACommandRunsOnlyWhileItsConditionHolds) {
    class Owner : public DisposableEntity {};
    Owner owner;
    ReactiveProperty<int> state{0};
    ReactiveCommand command;
    int runs = 0;
    // The condition is evaluated at once, so CanExecute is already false for 0, and again whenever
    // state changes.
    command.Follow(
        owner, [&state] { return state.Value() == 2; }, state);
    DisposableExtensions::AddTo(command.Subscribe([&runs] { ++runs; }), owner);
    EXPECT_FALSE(command.CanExecute.Value());
    EXPECT_FALSE(command.Execute());
    state = 2;
    EXPECT_TRUE(command.CanExecute.Value());
    EXPECT_TRUE(command.Execute());
    EXPECT_EQ(runs, 1);

    // Disposing the owner ends its subscriptions: the command no longer runs the action.
    owner.Dispose();
    state = 0;
    // The condition is false for 0, but the following has ended too, so CanExecute keeps its last
    // value, true.
    EXPECT_TRUE(command.CanExecute.Value());
    command.Execute();
    EXPECT_EQ(runs, 1);
}

struct RoutineHost : engine::Behaviour {};

engine::Routine WaitFrames(int frames, int& ended) {
    const engine::WaitFrames wait(frames);
    co_await wait;
    ++ended;
}

TEST(ReactiveTest, AnAsynchronousCommandIsDisabledWhileItsRoutineRuns) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    AsyncReactiveCommand command(
        [host](engine::Routine routine) { engine::routines::Start(host, std::move(routine)); });
    int ended = 0;
    command.Subscribe([&ended] { return WaitFrames(3, ended); });
    EXPECT_TRUE(command.Execute());
    EXPECT_FALSE(command.CanExecute.Value());
    EXPECT_FALSE(command.Execute());
    engine::Runtime::StepFrames(2);
    EXPECT_FALSE(command.CanExecute.Value());
    // Two frames leave the three-frame wait unfinished; four in all are past it.
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(command.CanExecute.Value());

    // A routine that ends unrun with its owner frees the command too.
    command.Execute();
    // Destroying the host ends the routine before it reaches ++ended, so the count stays at 1.
    engine::DestroyImmediate(host->gameObject());
    EXPECT_TRUE(command.CanExecute.Value());
    EXPECT_EQ(ended, 1);
}

TEST(ReactiveTest, AListTellsItsCount) {
    ReactiveCollection<int> list;
    std::vector<int> counts;
    // Subscribing reports 0 at once, hence four entries for three changes.
    list.Count.Subscribe([&counts](const int& count) { counts.push_back(count); });
    list.Add(5);
    list.Add(6);
    list.Clear();
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
