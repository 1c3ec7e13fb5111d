#pragma once
// Skeleton rigs as data (data/rigs/NAME.json): bones, slots drawn in order, skins giving each slot its
// attachments, and animations keying bones and slots over time with named events. Our art is drawn
// as shapes in their colours, so an attachment is a shape, or a picture that falls back to its shape.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // an earlier bone, or -1 for the root
    Vector2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vector2 scale{1, 1};
};

enum class AttachmentShape { Rectangle, Ellipse, RoundedRectangle };

struct AttachmentData {
    AttachmentShape shape = AttachmentShape::Rectangle;
    Vector2 size{1, 1};
    Vector2 offset;      // from the bone, in the bone's space
    float rotation = 0;  // degrees
    Color color = Color::white();
    std::string sprite;  // a picture under data/sprites drawn instead of the shape when there is one
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::white();
    std::string attachment;  // the set-up attachment's name; empty draws nothing
};

// A skin maps a slot and an attachment name to what is drawn. Skins fall back to "default".
struct SkinData {
    std::string name;
    std::unordered_map<std::string, AttachmentData> attachments;  // key: slot index + '/' + name
    static std::string Key(int slot, const std::string& attachment) {
        return std::to_string(slot) + "/" + attachment;
    }
    const AttachmentData* Find(int slot, const std::string& attachment) const;
};

// How a key moves on to the next one.
struct KeyCurve {
    enum class Kind { Linear, Stepped, Eased };
    Kind kind = Kind::Linear;
    Ease ease = Ease::Linear;
    float Apply(float t) const;
};

template <class T>
struct Keyframe {
    float time = 0;
    T value{};
    KeyCurve curve;
};

struct BoneTimeline {
    int bone = 0;
    std::vector<Keyframe<float>> rotate;       // degrees added to the set-up rotation
    std::vector<Keyframe<Vector2>> translate;  // added to the set-up position
    std::vector<Keyframe<Vector2>> scale;      // multiplies the set-up scale
};

struct SlotTimeline {
    int slot = 0;
    std::vector<Keyframe<std::string>> attachment;  // stepped; empty name hides the slot
    std::vector<Keyframe<Color>> color;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;  // in time order
};

struct RigData {
    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;  // "default" first when present
    std::vector<AnimationData> animations;

    int FindBone(const std::string& bone) const;
    int FindSlot(const std::string& slot) const;
    const SkinData* FindSkin(const std::string& skin) const;
    const AnimationData* FindAnimation(const std::string& animation) const;
};

// Reads a rig from its JSON; nullptr (with every problem reported, naming the file and the field) for
// a rig that cannot be drawn as authored.
std::shared_ptr<const RigData> ParseRig(const nlohmann::json& json, const std::string& sourceName);
// data/rigs/NAME.json, read once and shared; nullptr when missing or invalid (logged once).
std::shared_ptr<const RigData> LoadRig(const std::string& name);
// Forgets the loaded rigs (tests).
void ClearRigCache();

// Sampling a key list at a time: the value between the keys around it, ends held.
float SampleRotation(const std::vector<Keyframe<float>>& keys, float time);  // the shorter way round
Vector2 SampleVector(const std::vector<Keyframe<Vector2>>& keys, float time);
Color SampleColor(const std::vector<Keyframe<Color>>& keys, float time);
const std::string* SampleAttachment(const std::vector<Keyframe<std::string>>& keys, float time);

// The events a playhead passes between two times (loops wrap; both times may run past the end).
void EventsPassed(const std::vector<AnimationEvent>& events, float duration, bool loop, float from, float to,
                  std::vector<const AnimationEvent*>& out);

}  // namespace engine
