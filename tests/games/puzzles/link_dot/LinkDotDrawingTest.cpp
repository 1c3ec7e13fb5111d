// The drawing layer as Link-Dot plays it: presses, drags onto partners, wrong dots, connected dots,
// obstacles and open space, the ink budgets, a kept line's life time and shape, and the pointer that
// is solid only while a line is drawn.
#include "LinkDotFixture.h"

namespace {
using engine::Vector2;
using minigame::PhysicsLayer;

// The authored level with one pair in each direction: DOT_1 (-3, 0)-(3, 0), DOT_2 (0, 3)-(0, -3).
constexpr int kCrossLevel = 3;
// One pair, (0, 3.5)-(0, -3.5), with a bar across the middle.
constexpr int kBarLevel = 2;
constexpr Vector2 kLeft{-3, 0}, kRight{3, 0}, kTop{0, 3};

int Mask(PhysicsLayer layer) {
    return 1 << minigame::LayerNumber(layer);
}
}  // namespace

TEST_F(LinkDotTest, APressStartsALineOnlyOnAnUnconnectedDot) {
    struct Case {
        const char* name;
        bool connectFirst;  // DOT_1 joined before the press
        Vector2 press;
        bool starts;
    };
    const Case cases[] = {
        {"far from every dot", false, {1.6f, 1.6f}, false},
        {"just beyond the press radius", false, {0, 3 - 0.5f - 0.45f - 0.05f}, false},
        {"on a connected dot", true, kRight, false},
        {"on an unconnected dot", false, kTop, true},
        {"near enough to a dot", false, {0.6f, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunAlone(kCrossLevel);
        if (c.connectFirst) {
            Drag({kLeft, kRight});
            ASSERT_EQ(Connected(), 2);
        }
        Press(c.press);
        Ornithal::ORN_Drawing* line = Manager()->currentDrawing.get();
        EXPECT_EQ(line != nullptr, c.starts);
        if (line) {
            const LinkDotModel* kind = Authored().kinds.GetLinkDot(TypeDot::DOT_2);
            EXPECT_EQ(line->startPosition, (Vector3{0, 3, 0}));
            EXPECT_EQ(line->lineRenderer->startColor, kind->ColorLink);
            EXPECT_EQ(line->lineRenderer->endColor, kind->ColorLink);
            EXPECT_EQ(line->lineRenderer->sprite, kind->TextureLink);
        }
        Release(c.press);
    }
}

TEST_F(LinkDotTest, ADragEndsOnItsPartnerOrIsRemovedWithTheNotice) {
    struct Case {
        const char* name;
        int level;
        std::function<void()> before;
        std::vector<Vector2> path;
        bool lift;
        int connected, kept, bursts, notices;
    };
    const auto connectDot1 = [] { Drag({kLeft, kRight}); };
    const Case cases[] = {
        {"onto its partner", kCrossLevel, nullptr, {kLeft, kRight}, false, 2, 1, 2, 0},
        {"onto another kind", kCrossLevel, nullptr, {kLeft, {-1.5f, 1.5f}, kTop}, false, 0, 0, 0, 1},
        {"onto a connected dot", kCrossLevel, connectDot1, {kTop, {3, 1.6f}, kRight}, false, 2, 1, 0, 1},
        {"released in open space", kCrossLevel, nullptr, {kLeft, {-1, 2}}, true, 0, 0, 0, 1},
        {"into an obstacle the pointer passes",
         kBarLevel,
         [] { Manager()->enablePointerCollider = false; },
         {{0, 3.5f}, {0, -1}},
         false,
         0,
         0,
         0,
         1},
        {"a tap: too few points", kCrossLevel, nullptr, {kLeft}, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunAlone(c.level);
        if (c.before) c.before();
        const int connectedBefore = Connected();
        engine::Audio::ClearRecorded();
        Seconds(1.2);  // earlier effects are gone
        const int burstsBefore = Bursts();
        if (c.path.size() == 1) {
            Press(c.path[0]);
            Release(c.path[0]);
        } else {
            Drag(c.path, c.lift);
        }
        EXPECT_EQ(Manager()->currentDrawing.get(), nullptr);
        EXPECT_EQ(Connected(), c.connected);
        EXPECT_EQ(LinesKept(), c.kept);
        EXPECT_EQ(Bursts() - burstsBefore, c.bursts);
        EXPECT_EQ(Notices(), c.notices);
        EXPECT_EQ(ClipsStarted("sfx_link_dot_done"), c.connected > connectedBefore ? 2 : 0);
        EXPECT_EQ(ClipsStarted("sfx_link_dot_fail"), c.notices);
        if (!c.lift) Release(c.path.back());
        Seconds(0.6);
        EXPECT_EQ(Notices(), 0) << "the notice removes itself after half a second";
    }
}

TEST_F(LinkDotTest, AConnectingLineStopsOneSampleShortOfThePartner) {
    RunAlone(kCrossLevel);
    Drag({kLeft, kRight}, false);
    ASSERT_EQ(LinesKept(), 1);
    Ornithal::ORN_Drawing* line = Manager()->drawingList.front().get();
    const size_t n = line->lineRenderer->points.size();
    ASSERT_GE(n, 3u);
    const Vector3 last = line->WorldPoint(n - 1);
    const float radius = Authored().dotRadius;
    // Outside the partner, and within a tenth of a segment of where it was met.
    EXPECT_GT(Vector3::Distance(last, {3, 0, 0}), radius);
    float longest = 0;
    for (size_t i = 1; i < n; ++i)
        longest = std::max(longest, Vector3::Distance(line->WorldPoint(i - 1), line->WorldPoint(i)));
    EXPECT_LT(Vector3::Distance(last, {3, 0, 0}) - radius, longest * 0.1f + 0.25f);
    EXPECT_EQ(line->gameObject()->layer, minigame::LayerNumber(PhysicsLayer::THINGS));
    // Both dots show their done icon and stop pulsing.
    for (Vector2 at : {kLeft, kRight}) {
        DotElement* dot = DotAt(at);
        ASSERT_NE(dot, nullptr);
        EXPECT_TRUE(dot->IsDone());
        EXPECT_EQ(dot->_iconDot->shape, Authored().kinds.GetLinkDot(TypeDot::DOT_1)->iconDone.shape);
        EXPECT_FALSE(dot->doScaleIcon->IsPlaying());
    }
    Release(kRight);
}

TEST_F(LinkDotTest, ThePointerIsSolidOnlyWhileDrawingAndAnObstacleHoldsIt) {
    RunAlone(kBarLevel);
    Ornithal::ORN_Pointer* pointer = Manager()->pointer.get();
    EXPECT_TRUE(pointer->circleCollider->isTrigger());
    Press({0, 3.5f});
    EXPECT_FALSE(pointer->circleCollider->isTrigger());
    // The finger goes on through the bar and below it; the pointer stays above the bar's top.
    Drag({{0, 3.5f}, {0, -2.5f}}, false);
    ASSERT_NE(Manager()->currentDrawing.get(), nullptr) << "the line is held, not ended";
    EXPECT_GT(pointer->Position().y, 0.3f);
    for (const Vector3& p : Manager()->currentDrawing->lineRenderer->points)
        EXPECT_GT(p.y + 3.5f, 0.3f) << "no point of the line lies in or beyond the bar";
    Release({0, -2.5f});
    EXPECT_TRUE(pointer->circleCollider->isTrigger());
    EXPECT_EQ(Notices(), 1);
}

TEST_F(LinkDotTest, TheInkBudgetsEndALineWhereTheyRunOut) {
    struct Case {
        const char* name;
        bool wholeBudget;  // maxTotalLength on the manager, else maxLength on the line
    };
    for (const Case c : {Case{"over all lines", true}, Case{"of one line", false}}) {
        SCOPED_TRACE(c.name);
        RunAlone(kCrossLevel);
        if (c.wholeBudget) Manager()->maxTotalLength = 2;
        Press(kTop);
        ASSERT_NE(Manager()->currentDrawing.get(), nullptr);
        if (!c.wholeBudget) Manager()->currentDrawing->maxLength = 2;
        Drag({kTop, {0, 0}}, false);
        EXPECT_EQ(Manager()->currentDrawing.get(), nullptr) << "the budget ended the line while held";
        EXPECT_GE(Manager()->totalLength, 2.f);
        EXPECT_LT(Manager()->totalLength, 2.1f);
        Release({0, 0});
        // A spent budget over all lines starts nothing more; a line's own limit does not carry over.
        Press(kLeft);
        EXPECT_EQ(Manager()->currentDrawing.get() != nullptr, !c.wholeBudget);
        Release(kLeft);
    }
}

TEST_F(LinkDotTest, AKeptLineWithALifeTimeGoesWhenItRunsOut) {
    RunAlone(kCrossLevel);
    Press(kLeft);
    Manager()->currentDrawing->lifeTime = 1;
    // Moved until the line is kept: its life counts from there.
    for (float x = -3; Connected() == 0 && x < 3.5f; x += 0.2f) MoveTo({std::min(x, 3.f), 0});
    ASSERT_EQ(LinesKept(), 1);
    Release(kRight);
    Seconds(0.85);
    EXPECT_EQ(LinesKept(), 1);
    Seconds(0.2);
    EXPECT_EQ(LinesKept(), 0);
    // Without a life time a kept line stays.
    Drag({kTop, {4.2f, 1.6f}, {4.2f, -1.6f}, {0, -3}});
    Seconds(5);
    EXPECT_EQ(LinesKept(), 1);
}

TEST_F(LinkDotTest, ALoopingLineStaysSolidAndBlocksALaterLine) {
    RunAlone(kCrossLevel);
    // Crosses itself at (-0.5, 0) on its way to the partner.
    Drag({kLeft, {1, 0}, {1, -1.5f}, {-0.5f, -1.5f}, {-0.5f, 1.5f}, {2, 1.5f}, kRight});
    ASSERT_EQ(LinesKept(), 1);
    ASSERT_EQ(Connected(), 2);
    engine::Physics2D::SyncTransforms();
    for (Vector2 on : {Vector2{0, 0}, Vector2{1, -0.75f}, Vector2{0.25f, -1.5f}, Vector2{-0.5f, 0.75f},
                       Vector2{-0.5f, 0}, Vector2{1, 1.5f}})
        EXPECT_NE(engine::Physics2D::OverlapPoint(on, Mask(PhysicsLayer::THINGS)), nullptr)
            << on.x << "," << on.y;
    // A line straight down from the top dot meets the loop's upper side and is removed.
    Manager()->enablePointerCollider = false;
    Drag({kTop, {0, -3}}, false);
    EXPECT_EQ(Manager()->currentDrawing.get(), nullptr);
    EXPECT_EQ(Connected(), 2);
    EXPECT_EQ(Notices(), 1);
    Release({0, -3});
}

TEST_F(LinkDotTest, TheEventHubCallsLiveListenersOnly) {
    Ornithal::ORN_EventManager hub;
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    int calls = 0;
    hub.StartListening(Ornithal::ORNEvent::OnPointer, a, [&] { ++calls; });
    hub.StartListening(Ornithal::ORNEvent::OnPointer, b, [&] { calls += 10; });
    hub.TriggerEvent(Ornithal::ORNEvent::OnUpdate);  // no list yet: nothing
    hub.TriggerEvent(Ornithal::ORNEvent::OnPointer);
    EXPECT_EQ(calls, 11);
    hub.StopListening(Ornithal::ORNEvent::OnPointer, a);
    engine::Destroy(b);
    Frames(1);
    hub.TriggerEvent(Ornithal::ORNEvent::OnPointer);
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(hub.ListenerCount(Ornithal::ORNEvent::OnPointer), 0);
}
