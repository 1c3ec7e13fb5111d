#pragma once
// Clips animate an object and its children by path: local position, rotation and scale, the colour
// and alpha of a sprite or image, a canvas group's alpha, the active flag, and the picture shown.
// In 3D: x, y and z position and scale, three Euler angles, and a mesh's material colour ("_BaseColor"
// of the renderer's own copy). They carry events that call a named handler on the object each time the
// playhead passes them. Clips live in data/clips/NAME.json or are built in code.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/animation/RigData.h"

namespace engine {

class Transform;

enum class ClipProperty {
    Position,
    Rotation,
    Scale,
    Color,
    Alpha,
    GroupAlpha,
    Active,
    Sprite,
    Position3D,
    EulerAngles,
    Scale3D,
    MaterialColor
};

// One animated property of one object. Numbers hold up to four channels (x, y, z; r, g, b, a; a value).
struct ClipCurve {
    std::string path;  // "" is the animated object itself, "a/b" a descendant
    ClipProperty property = ClipProperty::Position;
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
        std::string name;  // Sprite keys
        KeyCurve curve;
    };
    std::vector<Key> keys;
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // in time order
};

// Reads a clip; nullptr, with the problems reported by file and field, when it is not usable.
std::shared_ptr<const AnimationClip> ParseClip(const nlohmann::json& json, const std::string& sourceName);
// data/clips/NAME.json, read once and shared; nullptr when missing or invalid (logged once).
std::shared_ptr<const AnimationClip> LoadClip(const std::string& name);
void ClearClipCache();

// A pose being built from one or more clips: each curve's sampled value and how much of it applies.
// Blending two samples of the same property mixes them; Apply writes the result onto the objects.
class ClipPose {
public:
    void Add(const AnimationClip& clip, float time, float weight);
    void Apply(Transform& root) const;
    void Clear() { values_.clear(); }

private:
    struct Value {
        std::string path;
        ClipProperty property;
        float v[4];
        std::string name;
        float weight;
    };
    std::vector<Value> values_;
};

}  // namespace engine
