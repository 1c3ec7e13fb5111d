// The transform helpers: moves, scales, rotations, paths, jumps, punches and shakes.
#include <gtest/gtest.h>

#include <functional>

#include "TweenTestSupport.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using tween_test::FrameWhen;
using tween_test::TweenFixture;

namespace {

class TransformTweens : public TweenFixture {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
};

// Checks each axis on its own so that a failure names the one that is off. Tests that expect a
// return to the starting value pass a much smaller tolerance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One row of the table: start launches the tween, read fetches the value it drives, and half and
// end are what read must give after 30 and 60 frames. The test uses those fixed frame counts, so
// every row needs a duration of 1 s.
struct HelperCase {
    const char* name;
    std::function<Tween(Transform*)> start;
    std::function<Vector3(Transform*)> read;
    Vector3 half, end;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
    // messages; without it the parameter would be shown as raw bytes.
    friend void PrintTo(const HelperCase& c, std::ostream* os) { *os << c.name; }
};

class TransformHelper : public TransformTweens, public ::testing::WithParamInterface<HelperCase> {};

// Every helper runs under a parent moved to (100, 0, 0), so world and local values differ.
TEST_P(TransformHelper, DrivesItsValueToTheEnd) {
    const HelperCase& c = GetParam();
    Transform* parent = Make("parent");
    parent->SetPosition({100, 0, 0});
    Transform* t = Make("child", parent);
    // Started only after the parent has moved, so the tween begins from the child's world position
    // of (100, 0, 0) and local position of zero.
    Tween tween = c.start(t);
    Frames(30);
    ExpectNear(c.read(t), c.half);
    Frames(30);
    ExpectNear(c.read(t), c.end);
    EXPECT_FALSE(tween.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Helpers, TransformHelper,
                         ::testing::Values(HelperCase{"Move",
                                                      [](Transform* t) {
                                                          // World space: x goes from 100 to 110, so halfway is
                                                          // 105. Treating the target as local would put the
                                                          // child at world 210.
                                                          return DOMove(t, {110, 4, 0}, 1.f);
                                                      },
                                                      [](Transform* t) { return t->position(); },
                                                      {105, 2, 0},
                                                      {110, 4, 0}},
                                           HelperCase{"LocalMove",
                                                      [](Transform* t) {
                                                          // The same distance in local space, where the
                                                          // parent's offset must not show: x goes from 0 to
                                                          // 10.
                                                          return DOLocalMove(t, {10, 4, 0}, 1.f);
                                                      },
                                                      [](Transform* t) { return t->localPosition(); },
                                                      {5, 2, 0},
                                                      {10, 4, 0}},
                                           HelperCase{"ScaleVector",
                                                      [](Transform* t) {
                                                          // The scale starts at 1, so halfway to 3 is 2, while
                                                          // y and z have the same start and end and must not
                                                          // move.
                                                          return DOScale(t, Vector3{3, 1, 1}, 1.f);
                                                      },
                                                      [](Transform* t) { return t->localScale(); },
                                                      {2, 1, 1},
                                                      {3, 1, 1}},
                                           HelperCase{"ScaleUniform",
                                                      [](Transform* t) { return DOScale(t, 0.f, 1.f); },
                                                      [](Transform* t) { return t->localScale(); },
                                                      {0.5f, 0.5f, 0.5f},
                                                      {0, 0, 0}},
                                           HelperCase{"LocalRotate",
                                                      [](Transform* t) {
                                                          // The parent is moved but not rotated, so this row
                                                          // and the world rotation below expect the same
                                                          // angles.
                                                          return DOLocalRotate(t, {0, 0, 90}, 1.f);
                                                      },
                                                      [](Transform* t) { return t->localEulerAngles(); },
                                                      {0, 0, 45},
                                                      {0, 0, 90}},
                                           HelperCase{"RotateQuaternion",
                                                      [](Transform* t) {
                                                          // Both rotations are about the z axis, so halfway
                                                          // between them is a plain 45 degrees and can be read
                                                          // back as Euler angles.
                                                          return DORotateQuaternion(
                                                              t, Quaternion::Euler(0, 0, 90), 1.f);
                                                      },
                                                      [](Transform* t) { return t->eulerAngles(); },
                                                      {0, 0, 45},
                                                      {0, 0, 90}},
                                           HelperCase{"Jump",
                                                      [](Transform* t) {
                                                          // A single hop is at its highest halfway along: x is
                                                          // 2 of 4 and y is the full height of 2. At the end y
                                                          // is back at 0.
                                                          return DOLocalJump(t, {4, 0, 0}, 2.f, 1, 1.f);
                                                      },
                                                      [](Transform* t) { return t->localPosition(); },
                                                      {2, 2, 0},
                                                      {4, 0, 0}},
                                           HelperCase{"LocalPath",
                                                      [](Transform* t) {
                                                          // The path begins at the current local position,
                                                          // which adds a first segment from the origin. Both
                                                          // segments are 3 long, so the corner falls exactly
                                                          // at half time.
                                                          return DOLocalPath(t, {{3, 0, 0}, {3, 3, 0}}, 1.f);
                                                      },
                                                      [](Transform* t) { return t->localPosition(); },
                                                      {3, 0, 0},
                                                      {3, 3, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweens, RotateTakesTheShortWayRound) {
    Transform* t = Make("dial");
    t->SetEulerAngles({0, 0, 350});
    // From 350 to 10 is 20 degrees by way of 360, so halfway lies right at the wrap. Rounding can
    // put the reading just above 0 or just below 360, and both are accepted.
    DORotate(t, {0, 0, 10}, 1.f);
    Frames(30);
    float z = t->eulerAngles().z;
    EXPECT_TRUE(z < 0.01f || z > 359.99f) << z;  // through 0, not through 180
    Frames(30);
    EXPECT_NEAR(t->eulerAngles().z, 10.f, 1e-3f);
}

TEST_F(TransformTweens, RelativeRotateSpinsByTheFullAngle) {
    Transform* t = Make("spinner");
    // A relative rotation adds its angle, so 360 is a full turn and not the same as no turn. The
    // samples at a quarter and at three quarters show this, since the final pose looks just like
    // the first.
    DORotate(t, {0, 0, 360}, 1.f).SetRelative();
    Frames(15);
    EXPECT_NEAR(t->eulerAngles().z, 90.f, 1e-2f);
    Frames(30);
    EXPECT_NEAR(t->eulerAngles().z, 270.f, 1e-2f);
}

TEST_F(TransformTweens, PathMovesAtAnEvenSpeedThroughEveryWaypoint) {
    Transform* t = Make("walker");
    // Segments of 3 and 4: the corner is passed 3/7 of the way.
    DOPath(t, {{3, 0, 0}, {3, 4, 0}}, 7.f / 6.f);
    // The path is 7 units long and lasts 70 frames, so the walker covers 0.1 a frame: 3 units at
    // frame 30, 5 at frame 50 and 7 at frame 70. Giving each segment equal time would reach the
    // corner at frame 35 instead.
    Frames(30);
    ExpectNear(t->position(), {3, 0, 0});
    Frames(20);
    ExpectNear(t->position(), {3, 2, 0}, 2e-3f);
    Frames(20);
    ExpectNear(t->position(), {3, 4, 0});
}

TEST_F(TransformTweens, PathBySpeedTakesLengthOverSpeed) {
    Transform* t = Make("runner");
    t->SetPosition({1, 1, 0});
    // The way from the current position to the first waypoint counts too: (1, 1) to (4, 5) is 5
    // long and the next segment adds another 5. With speed timing the number passed is units per
    // second, so 10 / 5 gives 2 s, or 120 frames.
    Tween tween = DOPath(t, {{4, 5, 0}, {4, 10, 0}}, 5.f, PathTiming::Speed);  // 10 units at 5 per second
    EXPECT_FLOAT_EQ(tween.Duration(), 2.f);
    EXPECT_EQ(FrameWhen([&] { return !tween.IsActive(); }), 120);
    ExpectNear(t->position(), {4, 10, 0});
}

TEST_F(TransformTweens, JumpHopsTheGivenHeightAndCount) {
    Transform* t = Make("frog");
    // Three hops share 60 frames, 20 each, so the tops fall on whole frames (10, 30 and 50) and
    // sampling once a frame does not miss the peak.
    DOJump(t, {6, 0, 0}, 1.5f, 3, 1.f);
    float highest = 0;
    int landings = 0;
    float lastY = 0;
    // Landings are found from the direction of y: after a fall, the first frame that is no lower
    // than the one before counts as one. The last hop is still falling on frame 60, so it never
    // gets counted.
    bool rising = true;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float y = t->position().y;
        highest = std::max(highest, y);
        if (rising && y < lastY) rising = false;
        if (!rising && y >= lastY) {
            rising = true;
            ++landings;
        }
        lastY = y;
    }
    EXPECT_NEAR(highest, 1.5f, 0.01f);
    EXPECT_EQ(landings, 2);  // three hops: two landings between them, the last at the end
    ExpectNear(t->position(), {6, 0, 0});
}

TEST_F(TransformTweens, PunchSwingsBothWaysAndSettlesWhereItStarted) {
    Transform* t = Make("button");
    t->SetLocalScale({1, 1, 1});
    // The vector is an offset from the current scale, so x may reach 1 + 0.5 = 1.5 at most.
    DOPunchScale(t, {0.5f, 0.5f, 0}, 1.f, 6, 1.f);
    // Both extremes start at the resting scale, so each moves only if the punch really goes to its
    // side.
    float most = 1, least = 1;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        most = std::max(most, t->localScale().x);
        least = std::min(least, t->localScale().x);
    }
    EXPECT_GT(most, 1.3f);
    EXPECT_LE(most, 1.5f);
    EXPECT_LT(least, 0.8f);  // elasticity 1: swings past the start too
    // The tight tolerance matters: a punch that ended slightly off would add up when a button is
    // pressed again and again.
    ExpectNear(t->localScale(), {1, 1, 1}, 1e-6f);

    // The local position starts at zero, so any swing past the start would show as a negative y.
    DOPunchPosition(t, {0, 2, 0}, 1.f, 6, 0.f);
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, t->localPosition().y);
    }
    EXPECT_GE(lowest, 0.f);  // elasticity 0: never past the start
}

TEST_F(TransformTweens, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    Transform* t = Make("camera");
    t->SetLocalPosition({5, 5, 0});
    // The strength is given for each axis, so x and y have different limits and z, with a strength
    // of 0, must not change at all.
    DOShakePosition(t, 1.f, Vector3{0.5f, 0.25f, 0}, 20, 90, false);
    int moved = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        Vector3 offset = t->localPosition() - Vector3{5, 5, 0};
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 0.25f + 1e-4f);
        EXPECT_EQ(offset.z, 0.f);  // a flat shake stays in its plane
        // The limits above would also hold for a tween that did nothing. Counting the frames that
        // are clearly off the resting position proves that it shakes.
        if (offset.Length() > 0.05f) ++moved;
    }
    EXPECT_GT(moved, 20);
    // The end is the resting position itself, not the last shaken offset, so repeated shakes do
    // not push a camera away.
    ExpectNear(t->localPosition(), {5, 5, 0}, 1e-6f);
}

// The same run shakes the same way: headless tests and recorded runs must repeat exactly.
TEST_F(TransformTweens, ShakeRepeatsAfterAReset) {
    // Each call makes its own object, so the second run needs nothing from before the reset.
    auto record = [this] {
        Transform* t = Make("shaken");
        DOShakeRotation(t, 0.5f, 30.f);
        std::vector<Vector3> path;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            path.push_back(t->localEulerAngles());
        }
        return path;
    };
    auto first = record();
    // The shake has to begin from the same state again after this, or the second recording would
    // differ from the first.
    Runtime::Reset();
    auto second = record();
    // This has to be an assertion that stops the test, because the loop below indexes second by
    // the length of first.
    ASSERT_EQ(first.size(), second.size());
    // Compared without a tolerance: a repeat means the same values on every frame, not merely
    // close ones.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "frame " << i;
}

TEST_F(TransformTweens, FromStartsAtTheGivenPosition) {
    Transform* t = Make("dropper");
    t->SetPosition({0, 0, 0});
    // The object already stands at the target, so all movement comes from From. Its value is
    // applied at once: the next check runs before any frame has passed.
    DOMove(t, {0, 0, 0}, 1.f).From(Vector3{0, 10, 0});
    ExpectNear(t->position(), {0, 10, 0});
    Frames(30);
    ExpectNear(t->position(), {0, 5, 0});
}

TEST_F(TransformTweens, MissingTransformGivesADeadHandle) {
    Tween tween = DOMove(nullptr, {1, 1, 1}, 1.f);
    EXPECT_FALSE(tween.IsActive());
    // Settings and controls chained onto a dead handle must be accepted and do nothing. There is
    // no check after them; the test passes by getting through the frame.
    tween.SetEase(Ease::InBack).Play();
    Frames(1);
}

}  // namespace
