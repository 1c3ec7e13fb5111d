// The voice games' kit: the microphone start through the permission dialog, the smoothing and stepping
// maths against their closed forms, the gauge, the level line and the knock-back.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/helpers/Helper.h"
#include "core/scene_components/CameraMotion.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "games/voice/common/MicrophoneStart.h"
#include "games/voice/common/VoiceKit.h"
#include "services/device/DeviceServiceFixture.h"
#include "services/microphone/MicrophoneInput.h"

namespace {

using engine::Vector3;

class MicrophoneStartTest : public DeviceServiceTest {
protected:
    // A game's pieces: the start, the microphone it starts, and what the game saw.
    struct Game {
        voice::MicrophoneStart* start = nullptr;
        MicrophoneInput* input = nullptr;
        int entered = 0, refused = 0;
        // Stays at -1 until onEnter runs, so a start that never came cannot be taken for one in
        // frame 0.
        int enteredAtFrame = -1;
    };
    std::unique_ptr<Game> MakeGame() {
        // The game lives on the heap because both callbacks keep its raw address: handing over the
        // unique_ptr leaves that address valid. The caller must hold the result for as long as
        // frames are stepped.
        auto game = std::make_unique<Game>();
        auto* object = engine::GameObject::Create("VoiceGame");
        game->start = object->AddComponent<voice::MicrophoneStart>();
        game->input = object->AddComponent<MicrophoneInput>();
        Game* g = game.get();
        game->start->onEnter = [g] {
            // The microphone is initialised only on entering, so a volume read afterwards shows
            // that the permission path got this far.
            g->input->Init();
            ++g->entered;
            g->enteredAtFrame = static_cast<int>(engine::Time::frameCount);
        };
        game->start->onDenied = [g](const std::string&) { ++g->refused; };
        return game;
    }
    void AnswerBy(platform::PermissionAnswer answer) {
        settings.permissions.answer = answer;
        UseDevice(settings);
        // The constant 0.5 is what the tests later expect from GetCurrentMicVolume, so a granted
        // microphone can be told from a silent one.
        platform::Device::Microphone().UseLevel(0.5f);
    }
    // Answers the open dialog and runs until the app is back.
    static int Answer(bool grant) {
        EXPECT_TRUE(Permissions().AnswerDialog(grant));
        EXPECT_TRUE(SettleDialogs());
        return static_cast<int>(engine::Time::frameCount);
    }
};

TEST_F(MicrophoneStartTest, GrantedAlreadyTheMicrophoneStartsAtOnceWithNoDialog) {
    // The answer is still Ask, so any request would be recorded and open a dialog. The empty
    // request list below therefore shows that the existing grant was enough.
    settings.permissions.grantedAtStart = {platform::permission::kMicrophone};
    AnswerBy(platform::PermissionAnswer::Ask);
    auto game = MakeGame();
    EXPECT_TRUE(game->start->Begin());
    // Checked before any frame is stepped: onEnter has to run inside Begin, which is also why
    // Begin returns true here and false when it must ask.
    EXPECT_EQ(game->entered, 1);
    EXPECT_FALSE(Helper::IsPausePermission) << "no dialog, so nothing to mark";
    EXPECT_TRUE(Permissions().Requests().empty());
    Step(3);
    EXPECT_FLOAT_EQ(game->input->GetCurrentMicVolume(), 0.5f);
}

TEST_F(MicrophoneStartTest, AGrantStartsTheMicrophoneOneFrameAfterItArrives) {
    AnswerBy(platform::PermissionAnswer::Ask);
    auto game = MakeGame();
    EXPECT_FALSE(game->start->Begin());
    EXPECT_TRUE(Helper::IsPausePermission) << "set before the dialog opens";
    EXPECT_TRUE(game->start->IsAsking());
    Step(2);
    ASSERT_TRUE(Permissions().IsDialogShowing());
    EXPECT_EQ(game->entered, 0);
    Answer(true);
    // The grant's callback runs in a frame after the resume; the start follows in the next one.
    ASSERT_TRUE(StepUntil([&] { return !game->start->IsAsking(); }));
    // StepUntil stops at the first frame in which the asking is over, so this is the grant's own
    // frame. The count of 0 below rules out a start in that same frame.
    const int grantedAt = static_cast<int>(engine::Time::frameCount);
    EXPECT_EQ(game->entered, 0);
    ASSERT_TRUE(StepUntil([&] { return game->entered == 1; }, 5));
    EXPECT_EQ(game->enteredAtFrame, grantedAt + 1);
    Step(3);
    EXPECT_FLOAT_EQ(game->input->GetCurrentMicVolume(), 0.5f);
}

TEST_F(MicrophoneStartTest, ARefusalWarnsAndTheNextAskSetsTheFlagAgain) {
    AnswerBy(platform::PermissionAnswer::Ask);
    auto game = MakeGame();
    game->start->Begin();
    Step(2);
    Answer(false);
    ASSERT_TRUE(StepUntil([&] { return game->refused == 1; }));
    EXPECT_TRUE(game->start->WasRefused());
    EXPECT_FALSE(game->start->IsAsking());
    EXPECT_EQ(game->entered, 0);
    // Refused means silence: the device hears 0.5, the game reads nothing.
    game->input->Init();
    Step(3);
    EXPECT_EQ(game->input->GetCurrentMicVolume(), 0.f);

    Helper::IsPausePermission = false;  // the ad layer cleared it on the way back
    // The flag was just cleared by hand, so the true seen next can only come from this Ask. A past
    // refusal does not block a new request.
    EXPECT_TRUE(game->start->Ask());
    EXPECT_TRUE(Helper::IsPausePermission);
    Step(2);
    EXPECT_TRUE(Permissions().IsDialogShowing());
    // The count runs over the whole test: one dialog refused, one open now.
    EXPECT_EQ(Permissions().DialogsShown(), 2);
}

TEST_F(MicrophoneStartTest, TwoAsksInOneFrameOpenOneDialog) {
    AnswerBy(platform::PermissionAnswer::Ask);
    auto game = MakeGame();
    game->start->Begin();   // the prompt's start
    EXPECT_FALSE(game->start->Ask());  // the same tap seen by the game's own press handler
    // Begin returns false whenever it has to wait for a dialog, so its result alone does not show
    // that the second ask was dropped. The request and dialog counts below do.
    EXPECT_FALSE(game->start->Begin());
    Step(2);
    EXPECT_EQ(Permissions().Requests().size(), 1u);
    EXPECT_EQ(Permissions().DialogsShown(), 1);
    Answer(true);
    ASSERT_TRUE(StepUntil([&] { return game->entered == 1; }));
    // Extra frames give a second, late start time to show itself; the count must still be 1.
    Step(5);
    EXPECT_EQ(game->entered, 1);
    EXPECT_EQ(Permissions().DialogsShown(), 1);
}

TEST(VoiceMath, SmoothDampFollowsTheCriticallyDampedClosedForm) {
    struct Case {
        float from, velocity, target, smoothTime, step;
        int steps;
    };
    // The cases cover a start from rest, a start already moving towards the target, a fast
    // approach with a short smoothing time, and a value resting on its target, which must stay
    // there.
    for (const Case c : {Case{0, 0, 10, 0.3f, 1 / 60.f, 60}, Case{5, -4, -2, 1, 0.02f, 150},
                         Case{-3, 12, 3, 0.1f, 1 / 30.f, 20}, Case{7, 0, 7, 0.5f, 0.1f, 5}}) {
        SCOPED_TRACE(c.from);
        float x = c.from, v = c.velocity;
        // The velocity is passed by reference and carries the motion from step to step; resetting
        // it would make each step start from rest.
        for (int i = 0; i < c.steps; ++i) x = engine::mathf::SmoothDamp(x, c.target, v, c.smoothTime, c.step);
        // The closed form is target + (x0 + (v0 + w x0) t) e^(-wt), with w = 2 / smoothTime. In
        // the first case w = 6.67 and t = 1, so decay = 0.00127 and x = 10 - 76.67 * 0.00127,
        // about 9.90. The expected velocity is its derivative.
        const double w = 2.0 / c.smoothTime, t = static_cast<double>(c.step) * c.steps;
        const double x0 = c.from - c.target, decay = std::exp(-w * t);
        const double expectX = c.target + (x0 + (c.velocity + w * x0) * t) * decay;
        const double expectV = (c.velocity - w * (c.velocity + w * x0) * t) * decay;
        EXPECT_NEAR(x, expectX, 1e-3);
        EXPECT_NEAR(v, expectV, 1e-3);
    }
    // From rest it never overshoots, and with no speed limit a far target is closed just as fast.
    float x = 0, v = 0;
    // Ten seconds of frames; the assertion inside the loop stops at the first frame past the
    // target, which a check of the end value alone would miss.
    for (int i = 0; i < 600; ++i) {
        x = engine::mathf::SmoothDamp(x, 1000, v, 0.2f, 1 / 60.f);
        ASSERT_LE(x, 1000.f);
    }
    EXPECT_NEAR(x, 1000, 1e-2);
    Vector3 velocity;
    // One large step must land as well as many small ones: w t = 8 * 2 = 16, which leaves about
    // two millionths of the way.
    const Vector3 p = engine::SmoothDamp({0, 0, 0}, {1, -2, 3}, velocity, 0.25f, 2.f);
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, -2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
}

TEST(VoiceMath, MoveTowardsStepsAlongTheLineAndLandsOnTheTarget) {
    struct Case {
        Vector3 from, to;
        float step;
        Vector3 expected;
    };
    // The line to (3, 4, 0) is 5 long, so a step of 1 gives (0.6, 0.8, 0), while steps of 5 and 7
    // both end on the target. Equal points have no direction to divide by and must come back
    // unchanged.
    for (const Case& c : {Case{{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}}, Case{{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
                          Case{{0, 0, 0}, {3, 4, 0}, 7, {3, 4, 0}}, Case{{1, 1, 1}, {1, 1, 1}, 0.5f, {1, 1, 1}},
                          Case{{0, 0, 2}, {0, 0, -2}, 1.5f, {0, 0, 0.5f}}}) {
        const Vector3 got = engine::MoveTowards(c.from, c.to, c.step);
        EXPECT_NEAR(got.x, c.expected.x, 1e-5);
        EXPECT_NEAR(got.y, c.expected.y, 1e-5);
        EXPECT_NEAR(got.z, c.expected.z, 1e-5);
    }
}

TEST(VoiceMath, TheRotationBlendIsNormalisedClampedAndTakesTheShortWay) {
    using engine::Quaternion;
    const Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    // The values outside 0 to 1 must behave as the nearest end: -1 gives 0 degrees and 2 gives 90.
    for (const float t : {-1.f, 0.f, 0.5f, 1.f, 2.f}) {
        const Quaternion q = engine::NlerpRotation(a, b, t);
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5) << t;
        const float clamped = std::clamp(t, 0.f, 1.f);
        EXPECT_NEAR(Quaternion::Angle(a, q), 90 * clamped, 0.5f) << t;
    }
    // The same rotation written with every sign flipped: the blend stays on it rather than turning round.
    const Quaternion flipped{-b.x, -b.y, -b.z, -b.w};
    // Added as they stand, the two halves would cancel to zero and leave nothing to normalise, so
    // the blend has to flip one sign first.
    EXPECT_NEAR(Quaternion::Angle(engine::NlerpRotation(b, flipped, 0.5f), b), 0, 0.5f);
}

TEST(VoiceMath, RoundHalfToEven) {
    struct Case {
        float value;
        long long expected;
    };
    // Exact halves go to the even neighbour on both sides of zero, so 2.5 gives 2 and 3.5 gives 4.
    // The values just beside 2.5 show that only a true tie is treated this way.
    for (const Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{0.5f, 0},
                         Case{1.5f, 2}, Case{2.4999f, 2}, Case{2.5001f, 3}, Case{-0.4f, 0}, Case{7, 7}})
        EXPECT_EQ(engine::mathf::RoundHalfToEven(c.value), c.expected) << c.value;
}

class VoiceKitSceneTest : public DeviceServiceTest {};

TEST_F(VoiceKitSceneTest, TheGaugeIsTheValueOverTheDivisorHeldToFull) {
    struct Case {
        float value, divisor, fill;
    };
    // Both ends are held: 6 / 2.5 = 2.4 becomes 1 and a negative value becomes 0. A divisor of 0
    // gives an empty gauge instead of a division by zero.
    for (const Case c : {Case{0, 2.5f, 0}, Case{1, 2.5f, 0.4f}, Case{2.5f, 2.5f, 1}, Case{6, 2.5f, 1},
                         Case{-1, 2.5f, 0}, Case{3, 0, 0}, Case{5, 10, 0.5f}})
        EXPECT_FLOAT_EQ(voice::GaugeFill(c.value, c.divisor), c.fill) << c.value << " / " << c.divisor;
    auto* image = engine::GameObject::Create("Gauge")->AddComponent<engine::Image>();
    voice::FillGauge(image, 1.5f, 2.5f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.6f);
    voice::FillGauge(nullptr, 1, 1);  // no gauge, nothing happens
}

TEST(VoiceKit, TheLevelLineCountsFromOne) {
    EXPECT_EQ(voice::LevelText(0), "LEVEL 1");
    EXPECT_EQ(voice::LevelText(41), "LEVEL 42");
}

TEST_F(VoiceKitSceneTest, TheRoadSlidesBackWhileTheCameraStopsFollowingThenFollowsAgain) {
    auto* road = engine::GameObject::Create("Road")->transform();
    road->SetLocalPosition({0, 0, 4});
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform()->SetLocalPosition({0, 3, -10});
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    // The distance of 8 is the road's, from z 4 to 12. The camera travels 2, from -10 to -8, over
    // its own shorter time, and following is off until it arrives.
    voice::PlayKnockBack(road, follow, {.distance = 8, .roadSeconds = 0.75f, .cameraSeconds = 0.5f});
    EXPECT_FALSE(follow->isFollow);
    Step(15);  // a quarter second: the road has eased out further than the linear camera
    const float roadShare = (road->localPosition().z - 4) / 8;
    const float cameraShare = (cameraObject->transform()->localPosition().z + 10) / 2;
    // A linear road would have done 0.25 / 0.75, one third of its way, so anything above that
    // shows the ease-out.
    EXPECT_GT(roadShare, 1.f / 3);
    EXPECT_NEAR(cameraShare, 0.5f, 0.05f);
    EXPECT_FALSE(follow->isFollow);
    // Now 31 frames have run, just past the camera's 30; the road still needs until frame 45,
    // which the next 20 frames cover.
    Step(16);
    EXPECT_NEAR(cameraObject->transform()->localPosition().z, -8, 1e-4);
    EXPECT_TRUE(follow->isFollow);
    Step(20);
    EXPECT_NEAR(road->localPosition().z, 12, 1e-4);
    EXPECT_FLOAT_EQ(cameraObject->transform()->localPosition().y, 3);
}

}  // namespace
