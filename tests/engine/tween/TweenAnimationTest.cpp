// The TweenAnimation component as a screen uses it: open forward, close backwards, callbacks for both.
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/tween/AlphaAccess.h"
#include "engine/tween/TweenAnimation.h"

using namespace engine;
using tween_test::FrameWhen;
using tween_test::TweenFixture;

namespace {

class TweenAnimationTest : public TweenFixture {
protected:
    int opened = 0, closed = 0;
    // Makes a panel that slides from y -100 to 0 in 0.5 s, which is 30 linear frames, so halfway
    // is -50. The tween is not built here but at Start or at the first play request, which is why
    // tests can still change the fields afterwards.
    TweenAnimation* MakePanel(TweenAnimationKind kind = TweenAnimationKind::LocalMove) {
        GameObject* go = GameObject::Create("panel");
        auto* anim = go->AddComponent<TweenAnimation>();
        anim->kind = kind;
        anim->from = {0, -100, 0};
        anim->to = {0, 0, 0};
        anim->duration = 0.5f;
        anim->ease = Ease::Linear;
        anim->autoPlay = false;
        anim->onForwardComplete = [this] { ++opened; };
        anim->onRewindComplete = [this] { ++closed; };
        return anim;
    }
};

TEST_F(TweenAnimationTest, WaitsAtItsStartUntilPlayedForward) {
    TweenAnimation* anim = MakePanel();
    Frames(1);  // Start builds the tween and sets the from value
    EXPECT_EQ(anim->transform()->localPosition(), (Vector3{0, -100, 0}));
    EXPECT_FALSE(anim->IsPlaying());
    Frames(30);
    EXPECT_EQ(anim->transform()->localPosition(), (Vector3{0, -100, 0}));
    anim->PlayForward();
    EXPECT_TRUE(anim->IsPlaying());
    // The frame count includes the wait: 31 frames standing still and 30 playing make 61.
    EXPECT_EQ(FrameWhen([&] { return opened > 0; }), 61);
    EXPECT_EQ(anim->transform()->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(closed, 0);
}

TEST_F(TweenAnimationTest, ClosingFromHalfOpenSmoothlyReturnsInHalfTheTime) {
    TweenAnimation* anim = MakePanel();
    anim->PlayForward();  // before Start: builds on demand
    Frames(15);
    EXPECT_NEAR(anim->transform()->localPosition().y, -50.f, 1e-3f);
    anim->SmoothRewind();
    // Only 15 frames were played forward, so only 15 are needed to get back, which ends at frame
    // 30. The open end was never reached, so opened stays 0.
    EXPECT_EQ(FrameWhen([&] { return closed > 0; }), 30);
    EXPECT_EQ(anim->transform()->localPosition(), (Vector3{0, -100, 0}));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(TweenAnimationTest, OpensAndClosesAgainAndAgain) {
    TweenAnimation* anim = MakePanel(TweenAnimationKind::Scale);
    anim->from = {0, 0, 0};
    anim->to = {1, 1, 1};
    // The component must keep its tween after either end, or the second round would have nothing
    // to play. Counting by round also shows that each end reports once.
    for (int round = 1; round <= 3; ++round) {
        anim->PlayForward();
        Frames(30);
        EXPECT_EQ(opened, round);
        EXPECT_EQ(anim->transform()->localScale(), (Vector3{1, 1, 1}));
        anim->PlayBackwards();
        Frames(30);
        EXPECT_EQ(closed, round);
        EXPECT_EQ(anim->transform()->localScale(), (Vector3{0, 0, 0}));
    }
}

// A screen that closes before it ever opened (or opens twice) still hears back.
TEST_F(TweenAnimationTest, RequestForTheEndItStandsAtCompletesAtOnce) {
    TweenAnimation* anim = MakePanel();
    // No frame is stepped before the checks, so the callback has to run inside the call itself.
    // Here that also means building the tween on demand.
    anim->SmoothRewind();
    EXPECT_EQ(closed, 1);
    anim->PlayBackwards();
    EXPECT_EQ(closed, 2);
    anim->PlayForward();
    Frames(30);
    EXPECT_EQ(opened, 1);
    anim->PlayForward();
    EXPECT_EQ(opened, 2);
}

TEST_F(TweenAnimationTest, AutoPlayOpensOnStartWithItsDelay) {
    TweenAnimation* anim = MakePanel(TweenAnimationKind::Move);
    anim->autoPlay = true;
    anim->delay = 0.25f;
    // One frame for Start, 15 for the delay of 0.25 s and 30 for the movement: 46.
    EXPECT_EQ(FrameWhen([&] { return opened > 0; }), 1 + 15 + 30);
}

TEST_F(TweenAnimationTest, RotateGoesExactlyFromAndTo) {
    TweenAnimation* anim = MakePanel(TweenAnimationKind::Rotate);
    anim->from = {0, 0, 0};
    // The short way to 270 would turn 90 degrees backwards and read 315 at the halfway point;
    // going through every angle from 0 reads 135.
    anim->to = {0, 0, 270};
    anim->PlayForward();
    Frames(15);
    EXPECT_NEAR(anim->transform()->eulerAngles().z, 135.f, 1e-2f);  // the long way, as asked
}

TEST_F(TweenAnimationTest, FadeDrivesTheRegisteredAlpha) {
    TweenAnimation* anim = MakePanel(TweenAnimationKind::Fade);
    // Starts at the opposite of fromValue, so the 0 read right after PlayForward proves that the
    // start value is written before any frame runs.
    float alpha = 1;
    AlphaAccess::Register(anim->gameObject(), {[&] { return alpha; }, [&](float a) { alpha = a; }});
    anim->fromValue = 0;
    anim->toValue = 1;
    anim->PlayForward();
    EXPECT_EQ(alpha, 0.f);
    Frames(15);
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(alpha, 1.f);
    EXPECT_EQ(opened, 1);
}

TEST_F(TweenAnimationTest, FadeWithoutAnAlphaKeepsTimeAndCompletes) {
    TweenAnimation* anim = MakePanel(TweenAnimationKind::Fade);
    // No alpha is registered, so there is nothing to drive. The time still has to run out and
    // report, or a screen waiting for the callback would hang.
    anim->PlayForward();
    EXPECT_EQ(FrameWhen([&] { return opened > 0; }), 30);
}

TEST_F(TweenAnimationTest, ValueHandsEveryStepToItsCallback) {
    TweenAnimation* anim = MakePanel(TweenAnimationKind::Value);
    anim->fromValue = 100;
    anim->toValue = 0;
    std::vector<float> seen;
    anim->onValue = [&](float v) { seen.push_back(v); };
    anim->PlayForward();
    Frames(30);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 100.f);
    EXPECT_EQ(seen.back(), 0.f);
    // The start value comes in before the first frame and takes index 0, so index n is the value
    // after n frames: 100 - 100 * 15 / 30 = 50.
    EXPECT_NEAR(seen[15], 50.f, 1e-3f);
}

TEST_F(TweenAnimationTest, UnscaledPlaysWhileTheGameIsPaused) {
    TweenAnimation* anim = MakePanel();
    anim->unscaled = true;
    // With a time scale of 0 scaled time stands still, so reaching the end at frame 30 shows that
    // the tween runs on unscaled time.
    Time::timeScale = 0;
    anim->PlayForward();
    EXPECT_EQ(FrameWhen([&] { return opened > 0; }), 30);
}

TEST_F(TweenAnimationTest, DestroyedMidPlayEndsWithoutCallbacks) {
    TweenAnimation* anim = MakePanel();
    anim->PlayForward();
    Frames(10);
    Destroy(anim->gameObject());
    // Only 20 frames of play were left, so 60 are more than enough for a completion to show if one
    // still came.
    Frames(60);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 0);
}

TEST_F(TweenAnimationTest, LoopsFromTheFields) {
    TweenAnimation* anim = MakePanel();
    // -1 loops without end. After 30 frames out and 15 back the panel is halfway again, and since
    // an endless tween never completes, opened stays 0.
    anim->loops = -1;
    anim->loopType = LoopType::Yoyo;
    anim->PlayForward();
    Frames(45);  // on the way back
    EXPECT_NEAR(anim->transform()->localPosition().y, -50.f, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_EQ(opened, 0);
}

}  // namespace
