#pragma once
// Piecewise-linear keys over a 0..1 parameter (a particle's life, a line's length). With no keys a
// curve is 1 and a gradient white, so an unset one changes nothing it multiplies.
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Curve {
    std::vector<std::pair<float, float>> keys;  // (t, value), t ascending
    float Evaluate(float t) const;
    bool empty() const { return keys.empty(); }
};

struct Gradient {
    std::vector<std::pair<float, Color>> keys;  // (t, colour), t ascending
    Color Evaluate(float t) const;
    bool empty() const { return keys.empty(); }
    static Gradient FadeOut() { return {{{0.f, Color::white()}, {1.f, Color{1, 1, 1, 0}}}}; }
};

}  // namespace engine
