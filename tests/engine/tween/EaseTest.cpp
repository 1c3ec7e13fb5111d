/*
 * Checks the easing curves by calling EvaluateEase with fixed inputs, with no engine set up and no
 * shared state. One table pins single points of many curves to known values. Further tests cover
 * what a point can't show: exact ends and clamping for each ease, the overshoot of the Back
 * curves, and the symmetry that ties Out and InOut to their In curve. A slip in a formula can thus
 * be caught by its value or by its relation to its siblings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EvaluateEase;

namespace {

struct KnownPoint {
    Ease ease;
    float t;
    float expected;
    // As a friend inside the type, this is found by GoogleTest through argument lookup, so a
    // failing case names its ease and t.
    friend void PrintTo(const KnownPoint& p, std::ostream* os) {
        *os << engine::EaseName(p.ease) << "(" << p.t << ")";
    }
};

class EaseKnownPoints : public ::testing::TestWithParam<KnownPoint> {};

TEST_P(EaseKnownPoints, MatchTheStandardFormula) {
    const KnownPoint& p = GetParam();
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-5f) << engine::EaseName(p.ease) << " at " << p.t;
}

// Traced by hand: OutQuad at 0.5 is 1 - 0.5² = 0.75, and InOutQuint at 0.25 is (2 x 0.25)⁵ / 2 =
// 0.015625. Back and Elastic values outside 0 to 1 are intended.
INSTANTIATE_TEST_SUITE_P(
    Eases, EaseKnownPoints,
    ::testing::Values(
        KnownPoint{Ease::OutQuad, 0.5f, 0.75f}, KnownPoint{Ease::OutQuint, 0.5f, 0.96875f},
        KnownPoint{Ease::Linear, 0.3f, 0.3f}, KnownPoint{Ease::InQuad, 0.5f, 0.25f},
        KnownPoint{Ease::InOutQuad, 0.25f, 0.125f}, KnownPoint{Ease::InOutQuad, 0.75f, 0.875f},
        KnownPoint{Ease::InCubic, 0.5f, 0.125f}, KnownPoint{Ease::OutCubic, 0.5f, 0.875f},
        KnownPoint{Ease::InOutCubic, 0.75f, 0.9375f}, KnownPoint{Ease::InQuart, 0.5f, 0.0625f},
        KnownPoint{Ease::OutQuart, 0.5f, 0.9375f}, KnownPoint{Ease::InQuint, 0.5f, 0.03125f},
        KnownPoint{Ease::InOutQuint, 0.25f, 0.015625f}, KnownPoint{Ease::InSine, 0.5f, 1.f - std::sqrt(0.5f)},
        KnownPoint{Ease::OutSine, 0.5f, std::sqrt(0.5f)}, KnownPoint{Ease::InOutSine, 0.5f, 0.5f},
        KnownPoint{Ease::InExpo, 0.5f, 0.03125f}, KnownPoint{Ease::OutExpo, 0.5f, 0.96875f},
        KnownPoint{Ease::InOutExpo, 0.25f, 0.015625f}, KnownPoint{Ease::InCirc, 0.5f, 1.f - std::sqrt(0.75f)},
        KnownPoint{Ease::OutCirc, 0.5f, std::sqrt(0.75f)}, KnownPoint{Ease::InBack, 0.5f, -0.0876975f},
        KnownPoint{Ease::OutBack, 0.5f, 1.0876975f}, KnownPoint{Ease::OutBounce, 0.5f, 0.765625f},
        KnownPoint{Ease::InBounce, 0.5f, 0.234375f}, KnownPoint{Ease::OutBounce, 0.2f, 0.3025f},
        KnownPoint{Ease::OutElastic, 0.1f, 1.25f}, KnownPoint{Ease::InElastic, 0.9f, -0.25f}),
    [](const auto& info) {
        // GoogleTest needs unique names, and some eases occur twice, such as OutBounce at 0.5 and
        // 0.2, so the index is added.
        return std::string(engine::EaseName(info.param.ease)) + "_" + std::to_string(info.index);
    });

TEST(Ease, EveryEaseLandsExactlyOnItsEnds) {
    // Relies on the enum running without gaps from 0 to kEaseCount - 1. The comparisons are exact,
    // and t outside 0 to 1 must give the nearer end's value.
    for (int i = 0; i < engine::kEaseCount; ++i) {
        Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(EvaluateEase(ease, 0.f), 0.f) << engine::EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.f), 1.f) << engine::EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.f) << engine::EaseName(ease);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.f) << engine::EaseName(ease);
    }
}

TEST(Ease, BackSwingsPastItsEndsByTheOvershoot) {
    float lowest = 1;
    for (float t = 0.01f; t < 0.6f; t += 0.01f) lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
    EXPECT_LT(lowest, -0.09f);  // about 10% with the default overshoot
    EXPECT_GT(lowest, -0.11f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.6f), 1.f);
    // A larger overshoot dips deeper: at 0.3 it is 0.09 x (4 x 0.3 - 3) = -0.162 for 3, against
    // about -0.08 by default.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.3f, 3.f), EvaluateEase(Ease::InBack, 0.3f));
    // No overshoot at all leaves a plain cubic.
    EXPECT_NEAR(EvaluateEase(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);
}

// Out is In turned around, and InOut is In squeezed into the first half: a wrong sign or exponent in any
// formula of these families breaks one of the two.
TEST(Ease, OutAndInOutMirrorTheirInCurve) {
    struct Family {
        Ease in, out, inOut;
    };
    const Family families[] = {{Ease::InSine, Ease::OutSine, Ease::InOutSine},
                               {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
                               {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
                               {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
                               {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
                               {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
                               {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
                               {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}};
    for (const Family& f : families)
        for (float t = 0.05f; t < 1.f; t += 0.05f) {
            // For OutQuad at 0.25 this is 1 - 0.75² = 0.4375.
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.f - EvaluateEase(f.in, 1.f - t), 1e-5f)
                << engine::EaseName(f.out);
            // The second half uses the Out curve, already checked on the line above. InOutQuad at
            // 0.75 gives 0.5 + OutQuad(0.5) / 2 = 0.875, as in the table.
            float expectedInOut =
                t < 0.5f ? EvaluateEase(f.in, 2 * t) / 2 : 0.5f + EvaluateEase(f.out, 2 * t - 1) / 2;
            EXPECT_NEAR(EvaluateEase(f.inOut, t), expectedInOut, 1e-5f)
                << engine::EaseName(f.inOut) << " at " << t;
        }
    // Back is kept out of the table because only its Out curve is compared here, not InOut.
    for (float t = 0.05f; t < 1.f; t += 0.05f)
        EXPECT_NEAR(EvaluateEase(Ease::OutBack, t), 1.f - EvaluateEase(Ease::InBack, 1.f - t), 1e-5f);
}

}  // namespace
