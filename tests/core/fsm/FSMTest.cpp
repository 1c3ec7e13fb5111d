// The generic state machine's dispatch rules and complaints, and the game machine's state changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fsm/FSM.h"
#include "core/fsm/GameFSM.h"
#include "engine/core/Runtime.h"
#include "engine/util/Log.h"

namespace {

// An action that writes "<tag> <pass>" to a shared journal and may run a hook in one of its passes.
class JournalAction : public FSMAction {
public:
    // The owner goes to the base class, and AddAction compares it with the state it is added to.
    // The journal is kept by reference, so it has to exist whenever a pass runs.
    JournalAction(FSMState* owner, std::string tag, std::vector<std::string>& journal)
        : FSMAction(owner), tag_(std::move(tag)), journal_(journal) {}
    // Set by a test after the action is built; an empty hook is skipped.
    std::function<void()> onEnter, onExit, onUpdate;

    void OnEnter() override { Note("enter", onEnter); }
    void OnExit() override { Note("exit", onExit); }
    void OnUpdate() override { Note("update", onUpdate); }
    void OnLateUpdate() override { journal_.push_back(tag_ + " late"); }
    void OnFixedUpdate() override { journal_.push_back(tag_ + " fixed"); }

private:
    // Writes the entry before running the hook. A hook that changes state sets off further passes,
    // and their entries must come after this one for the expected orders below to hold.
    void Note(const char* pass, const std::function<void()>& hook) {
        journal_.push_back(tag_ + " " + pass);
        if (hook) hook();
    }
    std::string tag_;
    std::vector<std::string>& journal_;
};

// Starts each test with two states, 0 and 1, neither of them current until Start or ChangeToState
// is called. Both ids are taken, so a test that needs a third state uses 2.
class FSMTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
        a = fsm.AddState(0);
        b = fsm.AddState(1);
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }

    // Returns the shared pointer so that a test can set hooks after the action is added, and can
    // still refer to it once the state has removed it.
    std::shared_ptr<JournalAction> Add(FSMState* state, const std::string& tag) {
        auto action = std::make_shared<JournalAction>(state, tag, journal);
        state->AddAction(action);
        return action;
    }

    FSM fsm{"Test FSM"};
    FSMState* a = nullptr;
    FSMState* b = nullptr;
    std::vector<std::string> journal;
    std::vector<std::string> logs;
};

TEST_F(FSMTest, AnActionAddedDuringAPassRunsInThatPass) {
    auto first = Add(a, "a1");
    first->onUpdate = [this] {
        // Without the size check a1 would add another action on every update. Here the list grows
        // from one to two during the pass, and the pass has to notice the new end to reach a2.
        if (a->GetActions().size() == 1) Add(a, "a2");
    };
    fsm.ChangeToState(a);
    // Drops the enter entry, so that only the update pass is compared.
    journal.clear();
    fsm.Update();
    EXPECT_EQ(journal, (std::vector<std::string>{"a1 update", "a2 update"}));
}

// Exit doesn't depend on having entered: a2 gets an exit without an enter. An action's OnExit
// therefore has to cope with an OnEnter that never ran.
TEST_F(FSMTest, AnEnterActionThatChangesStateEndsTheEnterPassOfItsState) {
    auto a1 = Add(a, "a1");
    Add(a, "a2");
    Add(b, "b1");
    Add(b, "b2");
    a1->onEnter = [this] { fsm.ChangeToState(b); };
    fsm.ChangeToState(a);
    // The old state's exit runs inside the change; b's enter actions all run inside it; a2 never enters.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1 enter", "a1 exit", "a2 exit", "b1 enter", "b2 enter"}));
    EXPECT_EQ(fsm.GetCurrentState(), 1);
}

TEST_F(FSMTest, AnExitActionThatChangesStateEndsTheExitPass) {
    auto a1 = Add(a, "a1");
    Add(a, "a2");
    Add(b, "b1");
    FSMState* c = fsm.AddState(2);
    Add(c, "c1");
    fsm.ChangeToState(a);
    journal.clear();
    bool redirected = false;
    a1->onExit = [&] {
        // State a is still current during its exit pass, so the nested change exits it again and
        // calls this hook a second time. Without the flag the hook would keep changing state
        // without end.
        if (redirected) return;
        redirected = true;
        fsm.ChangeToState(c);
    };
    fsm.ChangeToState(b);
    // The nested change exits a (both actions) and enters c; the outer exit pass stops after a1, and the
    // outer change, its exit pass done, makes b current and enters it.
    EXPECT_EQ(journal, (std::vector<std::string>{"a1 exit", "a1 exit", "a2 exit", "c1 enter", "b1 enter"}));
    // The outer change wins over the one made in the hook. State c was entered on the way but has
    // no exit entry, so its actions don't learn that they were left.
    EXPECT_EQ(fsm.GetCurrentState(), 1);
}

// Start takes a state's id, while ChangeToState takes the state itself; both run the enter pass.
// The action in b stays silent throughout.
TEST_F(FSMTest, EachPassReachesTheCurrentStatesActionsOnly) {
    Add(a, "a1");
    Add(b, "b1");
    fsm.Update();  // no current state yet: nothing
    EXPECT_TRUE(journal.empty());
    fsm.Start(0);
    fsm.Update();
    fsm.LateUpdate();
    fsm.FixedUpdate();
    EXPECT_EQ(journal, (std::vector<std::string>{"a1 enter", "a1 update", "a1 late", "a1 fixed"}));
}

// A change to the same state is no shortcut: it runs a full exit and enter, so it can be used to
// restart a state.
TEST_F(FSMTest, ChangingToTheCurrentStateExitsAndEntersItAgain) {
    Add(a, "a1");
    fsm.ChangeToState(a);
    journal.clear();
    fsm.ChangeToState(a);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1 exit", "a1 enter"}));
}

TEST_F(FSMTest, EventsFollowTransitionsAndAMissingOneOnlyWarns) {
    a->AddTransition(7, b);
    // The event number alone is the key, so a second target for 7 is refused even though it
    // differs from the first.
    a->AddTransition(7, a);  // refused: the first stays
    EXPECT_EQ(logs.back(), "state 0 already contains transition for 7");
    fsm.Start(0);
    EXPECT_EQ(fsm.ResolveTransition(7), b);
    // Sending an event to a state moves its machine along, just as sending it to the machine
    // would.
    a->SendEvent(7);
    EXPECT_EQ(fsm.GetCurrentState(), 1);
    fsm.SendEvent(3);
    EXPECT_EQ(logs.back(), "The current state 1 of FSM Test FSM has no transition for event 3");
    EXPECT_EQ(fsm.GetCurrentState(), 1);
}

// A missing current state shows as a null pointer and as id -1, which can't be confused with state
// 0. Sending the event enters nothing, even though a has a transition for it.
TEST_F(FSMTest, WithoutACurrentStateTheMachineWarnsAndDoesNothing) {
    Add(a, "a1");
    a->AddTransition(1, b);
    fsm.SendEvent(1);
    EXPECT_EQ(fsm.CurrentState(), nullptr);
    EXPECT_EQ(fsm.GetCurrentState(), -1);
    EXPECT_EQ(fsm.ResolveTransition(1), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(FSMTest, ComplaintsLeaveTheMachineAsItWas) {
    // A taken id gives null, not the existing state, so the result has to be checked before use.
    EXPECT_EQ(fsm.AddState(0), nullptr);
    EXPECT_EQ(logs.back(), "The FSM already contains: 0");
    fsm.Start(5);
    EXPECT_EQ(logs.back(), "The FSM doesn't contain: 5");
    EXPECT_EQ(fsm.CurrentState(), nullptr);

    auto a1 = Add(a, "a1");
    // The same action is refused the second time, so the size stays at 1 and it won't run twice in
    // a pass.
    a->AddAction(a1);
    EXPECT_EQ(a->GetActions().size(), 1u);
    EXPECT_NE(logs.back().find("This state already contains "), std::string::npos);
    EXPECT_NE(logs.back().find("JournalAction"), std::string::npos);
    // An action owned by another state is still appended, with a warning.
    auto foreign = std::make_shared<JournalAction>(b, "b-owned", journal);
    a->AddAction(foreign);
    EXPECT_EQ(a->GetActions().size(), 2u);
    EXPECT_NE(logs.back().find("This state doesn't own "), std::string::npos);
}

// RemoveAction reports whether the action was in that state. Asking b for a1 gives false and runs
// no exit, even though a1 belongs to the current state. The test's own pointer keeps a1 alive, so
// it can be asked for again after its removal.
TEST_F(FSMTest, RemovingAnActionOfTheCurrentStateExitsItFirst) {
    auto a1 = Add(a, "a1");
    auto b1 = Add(b, "b1");
    fsm.ChangeToState(a);
    journal.clear();
    EXPECT_FALSE(b->RemoveAction(a1.get()));
    EXPECT_TRUE(b->RemoveAction(b1.get()));  // b is not current: no exit
    EXPECT_TRUE(a->RemoveAction(a1.get()));
    EXPECT_EQ(journal, std::vector<std::string>{"a1 exit"});
    EXPECT_TRUE(a->GetActions().empty());
    EXPECT_FALSE(a->RemoveAction(a1.get()));
}

// ---------------- the game machine ----------------

TEST(GameFSMTest, HasThreeStatesWithOneActionEachAndNoTransitions) {
    GameFSM machine(nullptr);
    EXPECT_EQ(machine.Name(), "Game FSM");
    for (auto [state, id] : {std::pair{machine.LobbyGameState(), 0}, std::pair{machine.InGameState(), 1},
                             std::pair{machine.EndGameState(), 2}}) {
        // The getter has to be checked before the lines below dereference its result.
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->GetId(), id);
        EXPECT_EQ(state->GetActions().size(), 1u);
        EXPECT_EQ(state->GetActions()[0]->GetOwner(), state);
        EXPECT_EQ(state->GetTransition(0), nullptr);
    }
    // These accessors exist but have nothing behind them, so callers have to expect null.
    EXPECT_EQ(machine.ReviveGameState(), nullptr);
    EXPECT_EQ(machine.PreparationState(), nullptr);
    EXPECT_EQ(machine.reviveGameAction(), nullptr);
}

TEST(GameFSMTest, ReEnteringTheLobbyExitsItFirstAndAnUnknownStateOnlyOverwritesTheRecord) {
    // Both lists are local and captured by reference, and there is no fixture to clean up, so the
    // sink is removed at the end of the test itself.
    std::vector<std::string> logs;
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([&logs](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    GameFSM machine(nullptr);
    std::vector<std::string> heard;
    // The listeners are added before the first change, so the first entry into the lobby is heard
    // as well.
    machine.lobbyGameAction()->Entered.AddListener([&heard] { heard.push_back("enter lobby"); });
    machine.lobbyGameAction()->Exited.AddListener([&heard] { heard.push_back("exit lobby"); });
    machine.ChangeState(GameState::LOBBY);
    machine.ChangeState(GameState::LOBBY);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter lobby", "exit lobby", "enter lobby"}));

    machine.ChangeState(static_cast<GameState>(9));
    // The record is overwritten although no state belongs to 9, and the machine stays in the
    // lobby. After such a call CurrentGameState and CurrentState() disagree, so the record alone
    // doesn't tell which state is running.
    EXPECT_EQ(static_cast<int>(machine.CurrentGameState), 9);
    EXPECT_EQ(machine.CurrentState(), machine.LobbyGameState());
    EXPECT_EQ(logs.back(), "9 has not been set up.");
    engine::Log::SetSink(nullptr);
}

}  // namespace
