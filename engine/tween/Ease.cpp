/*
 * Turns a tween's linear progress into eased progress. EvaluateEase answers both ends itself and
 * passes just the values strictly between 0 and 1 to Evaluate, which holds the formula for each
 * curve; the bounce curves share OutBounce. Back and elastic curves leave the 0 to 1 range on the
 * way, so callers must accept eased values outside it.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPiD = 3.14159265358979323846;

// Four parabolas of equal steepness that meet at 1. At t = 1 / 2.75 the first arc reaches 1 and
// the second starts at 0.25 + 0.75 = 1, so there is no jump at the seam.
double OutBounce(double t) {
    constexpr double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5 / d1;
        return n1 * t * t + 0.75;
    }
    if (t < 2.5 / d1) {
        t -= 2.25 / d1;
        return n1 * t * t + 0.9375;
    }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// s matters to the Back cases alone. The two-piece in-out cases reach 0.5 from both sides at t =
// 0.5, so changing one half means changing the other.
double Evaluate(Ease ease, double t, double s) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPiD / 2);
        case Ease::OutSine:
            return std::sin(t * kPiD / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiD * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The halves mirror each other: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return std::pow(t, 4);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
        case Ease::InQuint:
            return std::pow(t, 5);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5);
        case Ease::InOutQuint:
            return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
        case Ease::InExpo:
            // At t = 0 this would be 2^-10, about 0.001, so the exact 0 comes from EvaluateEase.
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // The root needs t within [-1, 1], which the range check in EvaluateEase ensures.
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InBack:
            // With s = 1.70158 the lowest value is about -0.1, near t = 0.42.
            return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack:
            return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2);
        case Ease::InOutBack: {
            // Each half is drawn at half height; the larger s2 keeps the swing near 10% of the
            // whole range at the default overshoot.
            const double s2 = s * 1.525;
            return t < 0.5 ? (std::pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2)) / 2
                           : (std::pow(2 * t - 2, 2) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        case Ease::InElastic: {
            const double c4 = 2 * kPiD / 3;
            // At t = 1 the sine's argument is -0.75 * c4 = -pi / 2, so the curve arrives at 1.
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * c4);
        }
        case Ease::OutElastic: {
            const double c4 = 2 * kPiD / 3;
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * c4) + 1;
        }
        case Ease::InOutElastic: {
            const double c5 = 2 * kPiD / 4.5;
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                           : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5)) / 2 + 1;
        }
        case Ease::InBounce:
            // OutBounce mirrored in both time and value: t = 0.25 gives 1 - OutBounce(0.75), about
            // 0.027.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached just for a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot) {
    // The formulas only meet 0 and 1 at the ends up to rounding; a tween must land on its end value.
    if (!(t > 0)) return 0;
    // NaN never gets this far: it fails t > 0 above and comes out as 0.
    if (t >= 1) return 1;
    return static_cast<float>(Evaluate(ease, t, overshoot));
}

const char* EaseName(Ease ease) {
    // Must follow the enum's order. A name left out would shift the later ones and leave a null
    // pointer at the end.
    static const char* const names[kEaseCount] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    int index = static_cast<int>(ease);
    // The index is checked because any int can be cast to Ease.
    return index >= 0 && index < kEaseCount ? names[index] : "Unknown";
}

}  // namespace engine
