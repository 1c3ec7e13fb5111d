/*
 * Drives objects and behaviours through hand-stepped frames and checks which callbacks arrive, in
 * what order and in which frame. Recorders append "tag:Event" strings to the fixture's log, so a
 * test sets up objects, steps frames and compares the list, clearing it first when earlier entries
 * don't matter. Activation and enabling act inside the call, while Start and the update passes
 * need a frame and Destroy finishes by the end of one. Refs held across those steps show whether
 * an object is really gone.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "CoreFixture.h"

using namespace engine;

namespace {
// The recorder has normally had Awake and OnEnable by the time this returns, because the scope
// closes on return. Inside a caller's own BuildScope the waking waits for that outer scope
// instead. The recorder keeps the address of the log, so the vector must outlive it.
Recorder* MakeRecorder(const std::string& tag, std::vector<std::string>& log, Transform* parent = nullptr,
                       int order = 0) {
    BuildScope scope;  // wire fields before Awake, as a scene or template builder does
    auto* go = GameObject::Create(tag, parent);
    auto* r = go->AddComponent<Recorder>();
    r->log = &log;
    r->tag = tag;
    r->order = order;
    return r;
}
// Compares whole entries, so "c:Update" does not count "c:LateUpdate".
int Count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}
}  // namespace

TEST_F(CoreTest, AwakeEnableAtCreationStartBeforeFirstUpdate) {
    MakeRecorder("a", log);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    // Start comes once, then each frame adds an Update and LateUpdate pair: 2 entries from
    // creation, 1 Start and 2 x 2 updates make 7.
    Runtime::StepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate",
                                             "a:Update", "a:LateUpdate"}));
}

TEST_F(CoreTest, ObjectCreatedAndDestroyedInOneFrameNeverStarts) {
    auto* r = MakeRecorder("a", log);
    // Only marks the object. Since OnEnable has run, the teardown still owes it OnDisable before
    // OnDestroy, but the pending mark keeps the frame's Start pass from reaching it.
    Destroy(r->gameObject());
    EXPECT_TRUE(r->gameObject()->IsDestroyPending());  // still readable until the frame ends
    Runtime::StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(CoreTest, DestroyedObjectGetsNoMoreUpdatesAndRefReadsNull) {
    auto* r = MakeRecorder("a", log);
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(r->gameObject());
    // Gets Start out of the way, so the next frame would bring a LateUpdate if the object were not
    // destroyed.
    Runtime::StepFrames(1);
    log.clear();
    // Destroyed during the frame's Update by someone else: no LateUpdate afterwards.
    struct Killer : Behaviour {
        // Held as a Ref so that the check in Update fails once the victim is gone, where a raw
        // pointer would dangle.
        Ref<GameObject> victim;
        void Update() override {
            if (victim) Destroy(victim.get());
        }
    };
    auto* killerObject = GameObject::Create("killer");
    // Setting the victim after Awake is early enough, as Update first reads it in the frame
    // stepped below.
    killerObject->AddComponent<Killer>()->victim = goRef;
    Runtime::StepFrames(1);
    // Nothing is expected of a:Update, which may come before the killer's Update in the same
    // frame.
    EXPECT_EQ(Count(log, "a:LateUpdate"), 0);
    EXPECT_EQ(Count(log, "a:OnDestroy"), 1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(CoreTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Adder : Behaviour {
        // Limits the test to one added recorder; without it the second frame would create another
        // and lengthen the log.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GameObject::Create("added")->AddComponent<Recorder>();  // wakes before anyone can wire it
        }
    };
    GameObject::Create("host")->AddComponent<Adder>();
    Runtime::StepFrames(1);
    // Awake and OnEnable at once; no Update in the frame it was added, not even LateUpdate before Start.
    EXPECT_EQ(log, (std::vector<std::string>{"added:Awake", "added:OnEnable"}));
    Runtime::StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"added:Awake", "added:OnEnable", "added:Start", "added:Update",
                                             "added:LateUpdate"}));
}

// Behaviours with nothing to do each frame are skipped, and those that join or leave between frames,
// wherever their execution order puts them, are updated in order from then on.
TEST_F(CoreTest, UpdatesKeepExecutionOrderAsBehavioursJoinAndLeaveAmongIdleOnes) {
    // Overrides no callback, so it takes up a place among the behaviours without writing to the
    // log.
    struct Idle : Behaviour {};
    // Drains the log into the tags that got Update, in order. The suffix includes the colon, so
    // ":LateUpdate" entries don't match, and its 7 characters are cut off: "b:Update" becomes "b".
    // Clearing the log makes each call cover only the frames since the last one.
    const auto updates = [this] {
        std::vector<std::string> order;
        for (const auto& entry : log)
            if (entry.ends_with(":Update")) order.push_back(entry.substr(0, entry.size() - 7));
        log.clear();
        return order;
    };
    for (int i = 0; i < 4; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    Recorder* b = MakeRecorder("b", log, nullptr, 0);
    // Idle behaviours of the same default order now lie on both sides of b in creation order.
    for (int i = 0; i < 4; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    MakeRecorder("c", log, nullptr, 5);
    // Lets everything start and settle, so the frame measured next is an ordinary one.
    Runtime::StepFrames(2);
    log.clear();
    Runtime::StepFrames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b", "c"}));

    // The newcomers go to both ends of the question: a (-5) before everything, d (2) between b (0)
    // and c (5).
    MakeRecorder("a", log, nullptr, -5);
    MakeRecorder("d", log, nullptr, 2);
    // The pending mark already keeps b out of the next frame's updates, which leaves -5, 2, 5: a,
    // d, c.
    Destroy(b->gameObject());
    Runtime::StepFrames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "d", "c"}));
    // More idle ones joining must not disturb the order already reached.
    for (int i = 0; i < 3; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    Runtime::StepFrames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a", "d", "c"}));
}

TEST_F(CoreTest, DeactivatingParentDisablesSubtreeAndReactivationEnables) {
    auto* parent = MakeRecorder("p", log);
    MakeRecorder("c", log, parent->transform());
    Runtime::StepFrames(1);
    log.clear();
    // Reaches the whole subtree within the call, parent before child, with no frame needed.
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    Runtime::StepFrames(1);
    EXPECT_EQ(Count(log, "c:Update"), 0);
    log.clear();
    parent->gameObject()->SetActive(true);
    // The list is exact: coming back brings OnEnable alone, not a second Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(CoreTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* go;
    {
        // Holds back waking until the object has been made inactive and the recorder wired. When
        // the scope closes the object is inactive, so nothing wakes then either.
        BuildScope scope;
        go = GameObject::Create("x");
        go->SetActive(false);
        auto* r = go->AddComponent<Recorder>();
        r->log = &log;
        r->tag = "x";
    }
    Runtime::StepFrames(1);
    EXPECT_TRUE(log.empty());
    // Awake runs inside this call, directly followed by OnEnable, without waiting for a frame.
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable"}));
}

TEST_F(CoreTest, BuildScopeWakesInExecutionOrderThenCreationOrder) {
    {
        // Each MakeRecorder opens and closes a scope of its own inside this one; the empty log
        // below shows that only the outermost close wakes anything.
        BuildScope scope;
        MakeRecorder("late", log, nullptr, 10);
        MakeRecorder("first", log, nullptr, -100);
        MakeRecorder("plain", log, nullptr, 0);
        EXPECT_TRUE(log.empty());
    }
    // Each behaviour gets its Awake and OnEnable together before the next one wakes, so a later
    // one's Awake can already find an earlier one enabled.
    EXPECT_EQ(log, (std::vector<std::string>{"first:Awake", "first:OnEnable", "plain:Awake", "plain:OnEnable",
                                             "late:Awake", "late:OnEnable"}));
    log.clear();
    Runtime::StepFrames(1);
    // The first three entries are all Starts: the Start pass goes through every waiting behaviour
    // before the first Update.
    EXPECT_EQ(log[0], "first:Start");
    EXPECT_EQ(log[1], "plain:Start");
    EXPECT_EQ(log[2], "late:Start");
}

TEST_F(CoreTest, DisabledBehaviourSkipsUpdateButKeepsAwake) {
    auto* r = MakeRecorder("a", log);
    // Disabled before its first frame, it gets OnDisable at once and then neither Start nor
    // updates.
    r->SetEnabled(false);
    Runtime::StepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable"}));
}

TEST_F(CoreTest, DestroyingParentTakesChildren) {
    auto* p = MakeRecorder("p", log);
    auto* c = MakeRecorder("c", log, p->transform());
    Ref<GameObject> child(c->gameObject());
    Destroy(p->gameObject());
    Runtime::StepFrames(1);
    EXPECT_FALSE(child);
    EXPECT_EQ(Count(log, "c:OnDestroy"), 1);
}

TEST_F(CoreTest, DestroyImmediateAndComponentDestroy) {
    auto* r = MakeRecorder("a", log);
    GameObject* go = r->gameObject();
    // Destroys the component alone. Its object lives on, which is why go may still be used after
    // the frame.
    Destroy(r);
    Runtime::StepFrames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(Count(log, "a:OnDestroy"), 1);
    Ref<GameObject> ref(go);
    DestroyImmediate(go);
    // No frame is stepped here: the immediate form clears the Ref before it returns.
    EXPECT_FALSE(ref);
}

TEST_F(CoreTest, TransformWorldPoseAndReparenting) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: the local (1, 0, 0) doubles to (2, 0, 0), turns 90
    // degrees about z to (0, 2, 0) and moves to (10, 2, 0).
    Vector3 world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // Keep the world pose when moving to the root; drop it when asked.
    child->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(child->transform()->position().y, 2, 1e-4);
    // Keeping the pose also moves the parent's scale of 2 into the child's own local scale, as no
    // parent supplies it any more.
    EXPECT_NEAR(child->transform()->localScale().x, 2, 1e-4);
    child->transform()->SetParent(parent->transform(), false);
    // Here the local values stay and the world pose changes: local (10, 2, 0) under the scaled and
    // turned parent lies at world (6, 20, 0).
    EXPECT_NEAR(child->transform()->localPosition().y, 2, 1e-4);
    EXPECT_NEAR(Quaternion::Euler(0, 0, 90).EulerAngles().z, 90, 1e-3);
}

TEST_F(CoreTest, SiblingOrderFindAndLookups) {
    auto* root = GameObject::Create("Canvas");
    auto* a = GameObject::Create("a", root->transform());
    auto* b = GameObject::Create("b", root->transform());
    auto* deep = GameObject::Create("btnHome", b->transform());
    // The children were a, b and become b, a, so index 1 is now a.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->transform()->GetChild(1), a->transform());
    EXPECT_EQ(GameObject::Find("Canvas/b/btnHome"), deep);
    // A bare name matches at any depth, while the path above is followed from the root.
    EXPECT_EQ(GameObject::Find("btnHome"), deep);
    deep->AddComponent<Recorder>();
    EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(), deep->GetComponent<Recorder>());
    // Switches off deep through its parent; deep's own active flag is not touched. The lookups
    // below therefore go by the state of the whole chain.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("btnHome"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    // The argument true includes inactive objects, the one lookup here that still sees the
    // recorder.
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
    b->SetActive(true);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(CoreTest, RefSurvivesSlotReuse) {
    auto* a = GameObject::Create("a");
    Ref<GameObject> ref(a);
    DestroyImmediate(a);
    auto* b = GameObject::Create("b");  // may take the freed slot
    // A handle that knew only its slot would now read as b, so it must also tell one occupant from
    // the next.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(b));
}

// Once the app is closing, a cover that goes away (a dialog's teardown) resumes nobody: the services a
// listener would call may be gone already.
TEST_F(CoreTest, NoPauseNoticeGoesOutOnceShutdownBegan) {
    auto* go = GameObject::Create("listener");
    auto* recorder = go->AddComponent<Recorder>();
    recorder->log = &log;
    Runtime::StepFrames(1);
    log.clear();
    Runtime::SetSuspended(true);
    // Comes between the pause and the resume, so the state still changes below but no Resume is
    // sent.
    Runtime::BeginShutdown();
    Runtime::SetSuspended(false);
    EXPECT_FALSE(Runtime::IsSuspended());
    EXPECT_EQ(log, std::vector<std::string>{"listener:Pause"});
    // Ends the shutdown state as well, which would otherwise carry on silencing notices.
    Runtime::Reset();
    EXPECT_FALSE(Runtime::ShuttingDown());
}

// A behaviour that waited on an inactive object or disabled for frames starts in the first frame after
// it goes live, whoever brings it there and when: before the frame's Start pass, or from another's
// Start, Update or LateUpdate (the next frame, as it comes earlier in the pass).
TEST_F(CoreTest, ABehaviourThatWaitedStartsOnceItGoesLive) {
    // Wakes its target from one chosen callback, once. The two targets are alternatives: the test
    // fills in one and leaves the other empty.
    struct Waker : Behaviour {
        Ref<GameObject> target;
        Ref<Behaviour> enableTarget;
        int when = 0;  // 1: Start, 2: Update, 3: LateUpdate
        void Start() override { Wake(1); }
        void Update() override { Wake(2); }
        void LateUpdate() override { Wake(3); }
        void Wake(int at) {
            if (at != when) return;
            if (target) target->SetActive(true);
            if (enableTarget) enableTarget->SetEnabled(true);
            // Makes the wake happen once: the callbacks pass 1 to 3, so none of them matches 0.
            when = 0;
        }
    };
    struct Case {
        int when;          // 0: before the frame, from outside
        bool byEnable;     // SetEnabled on the behaviour rather than SetActive on its object
        int startedAfter;  // frames from the wake's frame to its Start, counted from that frame's end
    };
    for (Case c :
         {Case{0, false, 1}, Case{0, true, 1}, Case{2, false, 2}, Case{3, true, 2}, Case{1, false, 2}}) {
        SCOPED_TRACE(testing::Message()
                     << "when " << c.when << (c.byEnable ? " by enable" : " by activation"));
        // Each case starts from an empty runtime. The log is cleared after the reset, which drops
        // what the old recorder wrote while being torn down.
        Runtime::Reset();
        log.clear();
        Recorder* waiting = MakeRecorder("w", log);
        if (c.byEnable)
            waiting->SetEnabled(false);
        else
            waiting->gameObject()->SetActive(false);
        Runtime::StepFrames(5);  // frames with nothing gone live
        auto* waker = GameObject::Create("waker")->AddComponent<Waker>();
        waker->when = c.when;
        if (c.byEnable)
            waker->enableTarget = Ref<Behaviour>(waiting);
        else
            waker->target = Ref<GameObject>(waiting->gameObject());
        // With when at 0 no callback would match, so the test makes this wake itself before the
        // frame.
        if (c.when == 0) waker->Wake(0);
        // Steps up to the frame just before the expected Start. With startedAfter 1 that is no
        // frame at all; with 2 it is the frame in which the waker acts.
        Runtime::StepFrames(c.startedAfter - 1);
        EXPECT_EQ(Count(log, "w:Start"), 0);
        Runtime::StepFrames(1);
        EXPECT_EQ(Count(log, "w:Start"), 1);
        Runtime::StepFrames(3);
        EXPECT_EQ(Count(log, "w:Start"), 1);
        // Update begins in the frame of Start, so that frame and the 3 after it make 4.
        EXPECT_EQ(Count(log, "w:Update"), 4);
    }
}
