#pragma once
// What a camera whose clear flag is Sky paints behind everything: one colour, a gradient from the
// horizon (the screen's bottom) to the top, or a picture stretched over the screen. A scene sets its
// sky; when that scene unloads, the sky set before it returns.
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Painter;
class RasterTarget;

enum class SkyKind { Color, Gradient, Picture };

struct SkyLook {
    SkyKind kind = SkyKind::Color;
    Color top{0.45f, 0.7f, 0.95f, 1};  // the colour, or the gradient's top
    Color bottom{0.85f, 0.92f, 1, 1};  // the gradient's bottom
    std::string picture;               // a picture name (Picture); drawn in `top`'s colour when missing

    static SkyLook Solid(Color color) { return {SkyKind::Color, color, color, {}}; }
    static SkyLook Gradient(Color top, Color bottom) { return {SkyKind::Gradient, top, bottom, {}}; }
    static SkyLook Picture(std::string picture, Color fallback = Color::black()) {
        return {SkyKind::Picture, fallback, fallback, std::move(picture)};
    }
};

class Sky {
public:
    // Sets the sky for as long as scene `sceneId` stays loaded (0 or less: until reset); a second call
    // for the same scene replaces its sky.
    static void Set(const SkyLook& look, int sceneId);
    // The sky of the most recent scene still loaded; null when none is set.
    static const SkyLook* Current();
    // Paints the current sky, or `fallback` when none is set.
    static void Paint(Painter& painter, Color fallback);
    static void Paint(RasterTarget& target, Color fallback);
    static void Reset();
};

}  // namespace engine
