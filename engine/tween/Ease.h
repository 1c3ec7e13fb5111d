#pragma once
// Easing curves: a map of a tween's progress t in [0, 1] to its eased progress.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// How far the Back eases swing past their ends (10% with the usual 1.70158).
constexpr float kDefaultOvershoot = 1.70158f;

// t is clamped to [0, 1]; both ends map exactly onto 0 and 1 for every ease.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);
const char* EaseName(Ease ease);

}  // namespace engine
