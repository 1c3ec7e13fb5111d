#pragma once
// A directional light: it shines along its transform's forward, in its colour times its intensity.
// Faces are lit by how squarely they face it, plus the scene's ambient colour; with no light at all,
// meshes keep their own colours.
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The lights of a frame: what reaches a face of some world normal.
struct LightRig {
    struct Source {
        Vector3 direction;  // where the light goes
        Color color;        // times its intensity
    };
    std::vector<Source> sources;
    Color ambient;
    bool any() const { return !sources.empty(); }
    // The ambient colour plus each light by how squarely the face meets it; white with no light.
    Color At(Vector3 normal) const;
};

class Light : public Behaviour {
public:
    Color color = Color::white();
    float intensity = 1;

    // Every active light as it is now, gathered once per frame.
    static struct LightRig Gather();
    // The colour every lit face gets whichever way it faces.
    static void SetAmbient(Color ambient);
    static Color ambient();
    static constexpr Color kDefaultAmbient{0.35f, 0.35f, 0.38f, 1};
};

}  // namespace engine
