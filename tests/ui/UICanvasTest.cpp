// The screen base: opening, animated and immediate closing, the three close flags, bringing to front,
// and a reopen while an animated close is still pending.
#include "UiFixture.h"
#include "ui/UICanvas.h"

namespace {

using engine::TweenAnimation;

// Opens and closes one screen through Show(open, animated) and watches the hooks' counters, the
// object's active flag and sibling index, and the scales of its children's tweens. MakeScreen
// hands the screen over inactive, at index 0 behind its sibling. An animated close runs
// ActionClose at once, keeps the object active for as long as the longest auto-play tween, then
// puts it away and raises OnClose; an immediate close skips both the wait and the event.
// MakeScreen appends to the shared animations list, so a test calls it once, and index 0 is then
// its first tween.
class UICanvasTest : public UiTest {
protected:
    // A closed screen under a parent with a sibling, whose children carry auto-play tweens of the
    // given lengths and one tween that is not auto-play.
    UICanvas* MakeScreen(std::vector<float> tweenSeconds) {
        parent = engine::GameObject::Create("Canvas");
        auto* screenObject = engine::GameObject::Create("Screen", parent->transform());
        engine::GameObject::Create("Sibling", parent->transform());
        auto* screen = screenObject->AddComponent<UICanvas>();
        for (size_t i = 0; i < tweenSeconds.size(); ++i) {
            auto* child = engine::GameObject::Create("Part" + std::to_string(i), screenObject->transform());
            animations.push_back(AddScaleTween(child, tweenSeconds[i], true));
        }
        // Sits on a child of its own, so its scale and elapsed time show whether opening or
        // closing touched it.
        manual = AddScaleTween(engine::GameObject::Create("Manual", screenObject->transform()), 0.2f, false);
        screen->ActionOpen = [this] { ++opened; };
        screen->ActionClose = [this] { ++closing; };
        // Notes the active flag at the moment of the event, since reading it after the test's wait
        // could not tell which came first, the hiding or the event.
        screen->OnClose.AddListener([this, screen] {
            ++closedEvents;
            activeWhenClosedEvent = screen->gameObject()->activeSelf();
        });
        // Closed by switching the object off, not through Show, so the counters are still zero
        // when the test begins.
        screenObject->SetActive(false);
        Frames(1);
        return screen;
    }
    static TweenAnimation* AddScaleTween(engine::GameObject* object, float seconds, bool autoPlay) {
        auto* tween = object->AddComponent<TweenAnimation>();
        tween->kind = engine::TweenAnimationKind::Scale;
        tween->from = {0.5f, 0.5f, 1};
        tween->to = {1, 1, 1};
        tween->duration = seconds;
        tween->ease = engine::Ease::Linear;
        tween->autoPlay = autoPlay;
        return tween;
    }
    static float ScaleOf(const TweenAnimation* tween) { return tween->transform()->localScale().x; }

    engine::GameObject* parent = nullptr;
    std::vector<TweenAnimation*> animations;
    TweenAnimation* manual = nullptr;
    int opened = 0, closing = 0, closedEvents = 0;
    // Starts true, so a false proves both that the listener ran and that the screen was already
    // hidden by then.
    bool activeWhenClosedEvent = true;
};

TEST_F(UICanvasTest, OpeningActivatesBringsToFrontAndPlaysOnlyAutoPlayTweens) {
    UICanvas* screen = MakeScreen({0.3f, 0.5f});
    screen->Show(true, false);  // opening is the same with or without animation
    EXPECT_TRUE(screen->IsShow());
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(screen->transform()->GetSiblingIndex(), 1) << "in front of its sibling";
    EXPECT_EQ(opened, 1);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(ScaleOf(animations[0]), 1.f);
    EXPECT_FLOAT_EQ(ScaleOf(animations[1]), 1.f);
    EXPECT_FALSE(manual->IsPlaying()) << "not an auto-play tween: opening leaves it alone";
    EXPECT_LE(manual->tween().Elapsed(), 0.f);
}

TEST_F(UICanvasTest, OpeningAnOpenScreenOnlyBringsItToTheFront) {
    UICanvas* screen = MakeScreen({0.3f});
    screen->Show(true, true);
    Seconds(0.4);
    // Opening moved the screen to index 1, so child 1 is the screen itself; sending it to index 0
    // leaves the sibling in front.
    parent->transform()->GetChild(1)->SetAsFirstSibling();  // the sibling went to the front meanwhile
    ASSERT_EQ(screen->transform()->GetSiblingIndex(), 0);
    screen->Show(true, true);
    EXPECT_EQ(screen->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(opened, 1) << "ActionOpen does not run again";
    EXPECT_FALSE(animations[0]->IsPlaying()) << "its tweens do not replay";
    EXPECT_FLOAT_EQ(ScaleOf(animations[0]), 1.f);
}

// With the flag off, the screen keeps index 0 even though it opens; the flag governs the order
// among siblings.
TEST_F(UICanvasTest, WithoutFrontFlagTheSiblingOrderStays) {
    UICanvas* screen = MakeScreen({});
    screen->isAutoSetSortingLayer = false;
    screen->Show(true, true);
    EXPECT_EQ(screen->transform()->GetSiblingIndex(), 0);
}

TEST_F(UICanvasTest, AnimatedCloseWaitsForTheLongestTweenThenRaisesOnClose) {
    UICanvas* screen = MakeScreen({0.3f, 0.5f});
    screen->Show(true, true);
    // Longer than the 0.5 s tween, so the close starts from fully played tweens.
    Seconds(1);
    screen->Show(false, true);
    EXPECT_EQ(closing, 1) << "ActionClose runs as closing starts";
    EXPECT_FALSE(screen->IsShow());
    const int framesToHidden = FramesUntil([&] { return !screen->gameObject()->activeSelf(); });
    // The wait follows the longer of the two tweens, 0.5 s, and not the 0.3 s one or their sum of
    // 0.8 s.
    EXPECT_EQ(framesToHidden, FramesOf(0.5));
    EXPECT_EQ(closedEvents, 1);
    EXPECT_FALSE(activeWhenClosedEvent) << "OnClose comes after the screen is put away";
    // The 0.5 here is the tween's starting scale, not its length in seconds.
    EXPECT_FLOAT_EQ(ScaleOf(animations[1]), 0.5f) << "rewound to its start";
}

TEST_F(UICanvasTest, ImmediateCloseHidesAtOnceWithoutOnClose) {
    UICanvas* screen = MakeScreen({0.3f, 0.5f});
    screen->Show(true, true);
    Seconds(1);
    screen->Show(false, false);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(closing, 1);
    // Waits past the longest tween, so an event merely put off by the animation's length would
    // show up as well.
    Seconds(1);
    EXPECT_EQ(closedEvents, 0);
}

TEST_F(UICanvasTest, AScreenWithoutTweensRaisesOnCloseOnTheNextFrame) {
    UICanvas* screen = MakeScreen({});
    screen->Show(true, true);
    Frames(1);
    screen->Show(false, true);
    // With no tween to wait for, the wait is still one frame: the screen is not hidden within the
    // call to Show.
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_EQ(closedEvents, 0);
    Frames(1);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(UICanvasTest, ClosingAClosedScreenDoesNothing) {
    UICanvas* screen = MakeScreen({0.3f});
    // Neither kind of close reaches ActionClose or OnClose when the screen is not open, so a
    // caller may close without asking IsShow first.
    screen->Show(false, true);
    screen->Show(false, false);
    Seconds(1);
    EXPECT_EQ(closing, 0);
    EXPECT_EQ(closedEvents, 0);
    EXPECT_EQ(opened, 0);
}

TEST_F(UICanvasTest, ReopeningDuringAnAnimatedCloseCancelsTheClose) {
    UICanvas* screen = MakeScreen({0.3f, 0.5f});
    screen->Show(true, true);
    Seconds(1);
    screen->Show(false, true);
    // The close is 0.2 s into its 0.5 s and would hide the screen 0.3 s later, well within the
    // second waited after the reopening.
    Seconds(0.2);
    screen->Show(true, true);
    EXPECT_EQ(opened, 2);
    Seconds(1);
    EXPECT_TRUE(screen->gameObject()->activeSelf()) << "the earlier close must not hide the reopened screen";
    EXPECT_TRUE(screen->IsShow());
    EXPECT_EQ(closedEvents, 0);
    EXPECT_FLOAT_EQ(ScaleOf(animations[1]), 1.f) << "played forward again";

    screen->Show(false, true);  // and it still closes normally afterwards
    Seconds(0.55);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(UICanvasTest, TheTimedCloseWaitsInGameTime) {
    UICanvas* screen = MakeScreen({0.3f});
    screen->Show(true, true);
    Seconds(0.5);
    engine::Time::timeScale = 0;
    screen->Show(false, true);
    Seconds(2);
    EXPECT_TRUE(screen->gameObject()->activeSelf()) << "a paused game holds a closing screen on screen";
    engine::Time::timeScale = 1;
    // The paused two seconds count for nothing: the whole 0.3 s is waited from here.
    Seconds(0.35);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(UICanvasTest, AScreenHiddenFromOutsideStillClosesAndTellsItsListeners) {
    UICanvas* screen = MakeScreen({0.3f});
    screen->Show(true, true);
    Frames(1);
    parent->SetActive(false);
    // The screen is inactive through its parent, so the animated close does not wait: the event
    // arrives within the call.
    screen->Show(false, true);
    EXPECT_EQ(closedEvents, 1);
    parent->SetActive(true);
    // The screen's own flag went off too, so bringing the parent back does not bring back a closed
    // screen.
    EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(UICanvasTest, BackPressedIsAnAnimatedClose) {
    UICanvas* screen = MakeScreen({0.3f});
    screen->Show(true, true);
    Seconds(0.5);
    screen->OnBackPressed();
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    Seconds(0.35);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(closedEvents, 1);
}

// One combination of the two closing flags and the kind of close, with whether the object should
// be gone afterwards. Disabling wins over destroying: with both set the object is hidden and
// survives. With neither set it is hidden as well.
struct CloseFlags {
    bool isDisableWhenClosed, isDestroyWhenClosed, animated;
    bool expectDestroyed;
};
class UICanvasFlagsTest : public UICanvasTest, public ::testing::WithParamInterface<CloseFlags> {};

TEST_P(UICanvasFlagsTest, TheFlagsChooseDisableDestroyOrHide) {
    const CloseFlags flags = GetParam();
    UICanvas* screen = MakeScreen({0.2f});
    screen->isDisableWhenClosed = flags.isDisableWhenClosed;
    screen->isDestroyWhenClosed = flags.isDestroyWhenClosed;
    // Taken before the close because the plain screen pointer must not be used once its object is
    // destroyed; the reference tests false then.
    engine::Ref<engine::GameObject> object(screen->gameObject());
    screen->Show(true, true);
    Seconds(0.3);
    screen->Show(false, flags.animated);
    // Outlasts the 0.2 s tween, so the animated cases have finished closing when the object is
    // checked.
    Seconds(0.3);
    if (flags.expectDestroyed) {
        EXPECT_FALSE(object) << "destroyed";
    } else {
        ASSERT_TRUE(object);
        EXPECT_FALSE(object->activeSelf());
    }
}
// Destruction is expected in just the two rows with destroy set and disable clear, one animated
// and one immediate.
INSTANTIATE_TEST_SUITE_P(
    Flags, UICanvasFlagsTest,
    ::testing::Values(CloseFlags{true, false, true, false}, CloseFlags{true, true, true, false},
                      CloseFlags{false, true, true, true}, CloseFlags{false, false, true, false},
                      CloseFlags{false, true, false, true}, CloseFlags{true, true, false, false}));

}  // namespace
