/*
 * Exercises how an event stores, calls and drops its listeners, with components as owners where
 * lifetime matters. Tests register lambdas that write to local counters or lists, call Invoke and
 * compare what was heard. AddListener hands back the id that RemoveListener takes, and its form
 * with an owner ties the listener to that object's life. Several tests change the event, an owner
 * or the event's holder from inside a running Invoke, where order and lifetime are most delicate.
 */
#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {
struct Owner : Behaviour {};

// The component belongs to its game object, so tests end the owner's life by destroying that
// object.
Owner* MakeOwner(const std::string& name) {
    return GameObject::Create(name)->AddComponent<Owner>();
}
}  // namespace

TEST_F(CoreTest, EventRunsListenersInOrderAndRemovesByIdOnly) {
    Event<int> event;
    std::vector<std::string> heard;
    const int a = event.AddListener([&](int v) { heard.push_back("a" + std::to_string(v)); });
    const int b = event.AddListener([&](int v) { heard.push_back("b" + std::to_string(v)); });
    EXPECT_NE(a, b);
    event.Invoke(1);
    event.RemoveListener(a);
    event.RemoveListener(999);  // an unknown id changes nothing
    event.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(event.listenerCount(), 1u);
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(CoreTest, EventKeepsNoEmptyListenerAndNoListenerOfANullOwner) {
    Event<> event;
    const int empty = event.AddListener(nullptr);
    // The cast selects the overload that takes an owner. Both refused calls still return an id,
    // and the two differ, but nothing is stored; the body fails the test if it ever runs.
    const int orphan =
        event.AddListener(static_cast<const Object*>(nullptr), [] { FAIL() << "ownerless call"; });
    EXPECT_NE(empty, orphan);
    EXPECT_EQ(event.listenerCount(), 0u);
    event.Invoke();
}

TEST_F(CoreTest, EventDropsTheListenerOfADestroyedOwner) {
    Event<> event;
    Owner* owner = MakeOwner("owner");
    int calls = 0, unowned = 0;
    event.AddListener(owner, [&] { ++calls; });
    event.AddListener([&] { ++unowned; });
    event.Invoke();
    Destroy(owner->gameObject());
    Runtime::StepFrames(1);  // the destruction lands at the end of the frame
    // Read before the next Invoke, so the count has to leave out a dead owner's listener without
    // waiting for a call to prune it.
    EXPECT_EQ(event.listenerCount(), 1u);
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(unowned, 2);
}

TEST_F(CoreTest, EventSkipsAnOwnerDestroyedByAnEarlierListenerOfTheSameInvoke) {
    Event<> event;
    Owner* victim = MakeOwner("victim");
    // The raw pointer dangles once the first Invoke has destroyed the victim. The reference then
    // tests false, which keeps the second Invoke from destroying it again.
    Ref<Owner> victimRef(victim);
    std::vector<std::string> heard;
    event.AddListener([&] {
        heard.push_back("killer");
        // Destruction has to be immediate: a plain Destroy waits for the end of the frame, and the
        // victim would still be alive when its turn came.
        if (victimRef) DestroyImmediate(victimRef->gameObject());
    });
    event.AddListener(victim, [&] { heard.push_back("victim"); });
    event.AddListener([&] { heard.push_back("bystander"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"killer", "bystander", "killer", "bystander"}));
}

TEST_F(CoreTest, EventListenerRemovingItselfRunsToItsEndAndNotAgain) {
    Event<> event;
    int id = 0, calls = 0;
    auto state = std::make_shared<std::string>("captured");
    // The id is captured by reference because it is assigned only after AddListener returns. The
    // state is captured by value, so reading it after the removal uses the closure's own storage,
    // which has to last until the call ends.
    id = event.AddListener([&, state] {
        event.RemoveListener(id);
        ++calls;
        EXPECT_EQ(*state, "captured");  // the callback is still whole after removing itself
    });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.listenerCount(), 0u);
}

// What a listener does to the list while the event runs: removals take effect at once, additions
// from the next Invoke.
TEST_F(CoreTest, EventChangesMadeDuringInvoke) {
    // Each row sets one flag, the change made during the first Invoke, and lists what the first
    // and second Invoke should be heard to call.
    struct Case {
        const char* name;
        bool removeLater, removeAll, add;
        std::vector<std::string> first, second;
    };
    const std::vector<Case> cases = {
        {"remove a later one", true, false, false, {"first"}, {"first"}},
        {"remove all", false, true, false, {"first"}, {}},
        {"add one", false, false, true, {"first", "later"}, {"first", "later", "added"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        std::vector<std::string> heard;
        // Filled in after the first listener is registered, so that listener has to see it by
        // reference.
        int later = 0;
        // Limits the change to the first Invoke; otherwise the "add one" row would register
        // another listener on the second.
        bool changed = false;
        event.AddListener([&] {
            heard.push_back("first");
            if (changed) return;
            changed = true;
            if (c.removeLater) event.RemoveListener(later);
            if (c.removeAll) event.RemoveAllListeners();
            if (c.add) event.AddListener([&] { heard.push_back("added"); });
        });
        later = event.AddListener([&] { heard.push_back("later"); });
        event.Invoke();
        EXPECT_EQ(heard, c.first);
        heard.clear();
        event.Invoke();
        EXPECT_EQ(heard, c.second);
    }
}

TEST_F(CoreTest, EventListenerMayDestroyTheEventsHolder) {
    struct Holder {
        Event<> changed;
    };
    auto holder = std::make_unique<Holder>();
    std::vector<std::string> heard;
    holder->changed.AddListener([&] {
        heard.push_back("first");
        // The holder is the event's sole owner, so this destroys the event while its own Invoke is
        // still running.
        holder.reset();
    });
    holder->changed.AddListener([&] { heard.push_back("second"); });
    holder->changed.Invoke();
    EXPECT_EQ(holder, nullptr);
    // Destroying the event does not cut the round short: the second listener is still called,
    // unlike after RemoveAllListeners. Invoke therefore cannot depend on the event's members once
    // a listener has run.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CoreTest, EventCopyHasListenersOfItsOwn) {
    Event<> original;
    int calls = 0;
    const int id = original.AddListener([&] { ++calls; });
    // Copied while the listener is registered, so the copy keeps it when the original drops it.
    // Both closures refer to the same counter, and the single call counted comes from the copy.
    Event<> copy = original;
    original.RemoveListener(id);
    copy.Invoke();
    original.Invoke();
    EXPECT_EQ(calls, 1);
    // The copy still holds the first listener under its old id, so a new listener there must get
    // another one, or removing by id would be ambiguous.
    EXPECT_NE(copy.AddListener([] {}), id);  // ids stay unique across the copy
}
