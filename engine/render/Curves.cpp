#include "engine/render/Curves.h"

namespace engine {

namespace {
// The value at t between the two keys around it; ends hold their key's value.
template <class Value, class Mix>
Value Sample(const std::vector<std::pair<float, Value>>& keys, float t, Mix mix) {
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& [t1, v1] = keys[i];
        if (t > t1) continue;
        const auto& [t0, v0] = keys[i - 1];
        return t1 > t0 ? mix(v0, v1, (t - t0) / (t1 - t0)) : v1;
    }
    return keys.back().second;
}
}  // namespace

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 1;
    return Sample(keys, t, [](float a, float b, float u) { return mathf::LerpUnclamped(a, b, u); });
}

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    return Sample(keys, t, [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

}  // namespace engine
