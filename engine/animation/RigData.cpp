/*
 * Turns the JSON of a rig into shared, read-only RigData, and samples keyframes and picks events
 * by time. RigParser reads bones, slots, skins and animations in that order, because each section
 * turns names into indices of the sections before it. Bad values are reported to the reader as
 * they are met, and the rig is handed out only if the root reader is still Ok at the end. Loading
 * by name goes through one cache, which the reset hook empties. The sampling functions keep no
 * state and count on the key order that the parser checks.
 */
#include "engine/animation/RigData.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/animation/AnimationFields.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"

namespace engine {

// The key joins slot index and attachment name, built by the same Key call the parser stores
// under, so one name can stand for different attachments on different slots. The pointer goes into
// this skin's own map and is good only while the skin lives unchanged.
const AttachmentData* SkinData::Find(int slot, const std::string& attachment) const {
    auto it = attachments.find(Key(slot, attachment));
    return it == attachments.end() ? nullptr : &it->second;
}

// Turns the linear fraction t between two keys into the weight of the later one. A stepped curve
// gives 0 throughout, which holds the earlier value until the next key's time is reached.
float KeyCurve::Apply(float t) const {
    switch (kind) {
        case Kind::Stepped:
            return 0;
        case Kind::Eased:
            return EvaluateEase(ease, t);
        case Kind::Linear:
            break;
    }
    return t;
}

namespace {
using namespace animation_fields;

// Linear search in which the first match wins; -1 means not found. The index is what timelines,
// slots and parents store, so list order must not change after parsing.
template <class Item>
int IndexByName(const std::vector<Item>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// Reads the parts of a rig in order, each checked against what came before it.
class RigParser {
public:
    // Good for one Parse call: the parser carries the rig and the current duration as state
    // between its callbacks.
    RigParser(const nlohmann::json& json, const std::string& sourceName) : root_(json, sourceName) {}

    std::shared_ptr<const RigData> Parse() {
        auto rig = std::make_shared<RigData>();
        // The callbacks look up names through this plain pointer while the shared pointer here
        // keeps the rig alive.
        rig_ = rig.get();
        rig->name = root_.Name();
        // Bone appends to rig_->bones as it goes, so that later records can see earlier ones. The
        // assignment then replaces that working list with the one Records returns. Slots and
        // animations work the same way.
        rig->bones = root_.Records<BoneData>("bones", [this](JsonReader& r) { return Bone(r); });
        if (rig->bones.empty()) root_.Report("bones: a rig needs at least its root bone");
        rig->slots = root_.Records<SlotData>("slots", [this](JsonReader& r) { return Slot(r); });
        rig->skins = root_.Records<SkinData>("skins", [this](JsonReader& r) { return Skin(r); });
        if (root_.Has("animations"))
            rig->animations =
                root_.Records<AnimationData>("animations", [this](JsonReader& r) { return Animation(r); });
        if (!root_.Ok()) return nullptr;
        return rig;
    }

private:
    std::optional<BoneData> Bone(JsonReader& r) {
        BoneData bone;
        bone.name = r.String("name", "");
        if (bone.name.empty() || IndexByName(rig_->bones, bone.name) >= 0) {
            r.Report("name: missing or used twice");
            return std::nullopt;
        }
        // The bone is not yet in the list when its parent is looked up, so it cannot name itself
        // or a later bone. In an accepted rig a parent's index is therefore lower than its
        // child's, and one forward pass meets parents first.
        if (r.Has("parent")) {
            bone.parent = IndexByName(rig_->bones, r.String("parent", ""));
            if (bone.parent < 0) r.Report("parent: not a bone listed before this one");
        } else if (!rig_->bones.empty()) {
            r.Report("parent: only the first bone may have none");
        }
        bone.position = {OptFloat(r, "x", 0), OptFloat(r, "y", 0)};
        bone.rotation = OptFloat(r, "rotation", 0);
        bone.scale = {OptFloat(r, "scaleX", 1), OptFloat(r, "scaleY", 1)};
        rig_->bones.push_back(bone);  // later bones look their parents up while the list is read
        return bone;
    }

    std::optional<SlotData> Slot(JsonReader& r) {
        SlotData slot;
        slot.name = r.String("name", "");
        if (slot.name.empty() || IndexByName(rig_->slots, slot.name) >= 0) {
            r.Report("name: missing or used twice");
            return std::nullopt;
        }
        slot.bone = rig_->FindBone(r.String("bone", ""));
        if (slot.bone < 0) r.Report("bone: not a bone of this rig");
        slot.color = ReadColor(r, "color", Color::white());
        // Kept as a name, since skins are read after slots and each may have its own attachment
        // for it.
        slot.attachment = OptString(r, "attachment");
        rig_->slots.push_back(slot);
        return slot;
    }

    std::optional<SkinData> Skin(JsonReader& r) {
        SkinData skin;
        skin.name = r.String("name", "");
        if (skin.name.empty()) r.Report("name: missing");
        auto entries = r.Records<std::pair<std::string, AttachmentData>>(
            "attachments", [this](JsonReader& a) { return Attachment(a); });
        // Two entries with the same slot and name leave only the later one.
        for (auto& [key, attachment] : entries) skin.attachments[key] = attachment;
        return skin;
    }

    std::optional<std::pair<std::string, AttachmentData>> Attachment(JsonReader& r) {
        int slot = rig_->FindSlot(r.String("slot", ""));
        if (slot < 0) r.Report("slot: not a slot of this rig");
        std::string name = r.String("name", "");
        if (name.empty()) r.Report("name: missing");
        static constexpr std::pair<const char*, AttachmentShape> kShapes[] = {
            {"rectangle", AttachmentShape::Rectangle},
            {"ellipse", AttachmentShape::Ellipse},
            {"rounded", AttachmentShape::RoundedRectangle}};
        AttachmentData a;
        a.shape = r.Choice("shape", kShapes, AttachmentShape::Rectangle);
        a.size = {OptFloat(r, "width", 1), OptFloat(r, "height", 1)};
        // Written as a negated >= so that NaN is reported as well; zero is accepted.
        if (!(a.size.x >= 0) || !(a.size.y >= 0)) r.Report("width, height: must not be negative");
        a.offset = {OptFloat(r, "x", 0), OptFloat(r, "y", 0)};
        a.rotation = OptFloat(r, "rotation", 0);
        a.color = ReadColor(r, "color", Color::white());
        a.sprite = OptString(r, "sprite");
        return std::make_pair(SkinData::Key(slot, name), a);
    }

    std::optional<AnimationData> Animation(JsonReader& r) {
        AnimationData anim;
        anim.name = r.String("name", "");
        if (anim.name.empty() || rig_->FindAnimation(anim.name)) {
            r.Report("name: missing or used twice");
            return std::nullopt;
        }
        anim.duration = r.Float("duration", 0);
        if (!(anim.duration >= 0)) r.Report("duration: must not be negative");
        // Must be set before the timelines and events are read, because Keys and the event reader
        // check their times against it.
        duration_ = anim.duration;
        if (r.Has("bones"))
            anim.bones = r.Records<BoneTimeline>("bones", [this](JsonReader& t) { return BoneKeys(t); });
        if (r.Has("slots"))
            anim.slots = r.Records<SlotTimeline>("slots", [this](JsonReader& t) { return SlotKeys(t); });
        if (r.Has("events"))
            anim.events = r.Records<AnimationEvent>(
                "events", [this](JsonReader& e) { return ReadEvent(e, duration_); });
        // A stable sort keeps events with equal times in file order, which is also the order
        // EventsPassed hands them out within a pass.
        std::stable_sort(anim.events.begin(), anim.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        rig_->animations.push_back(anim);
        return anim;
    }

    // Key times lie within the animation and go forwards.
    template <class T, class ReadValue>
    std::vector<Keyframe<T>> Keys(JsonReader& r, const std::string& field, ReadValue readValue) {
        if (!r.Has(field)) return {};
        // Starts below zero so that a first key at 0 passes. Equal times are allowed and make a
        // jump: with keys at 1, 1 and 2, sampling at 1 starts from the second of them.
        float last = -1;
        return r.Records<Keyframe<T>>(field, [&](JsonReader& k) -> std::optional<Keyframe<T>> {
            Keyframe<T> key;
            key.time = k.Float("time", 0);
            // The small margin forgives rounding at the end: with a duration of 2, a key at
            // 2.00005 passes and one at 2.001 is reported.
            if (!(key.time >= 0) || key.time > duration_ + 1e-4f || key.time < last)
                k.Report("time: outside the animation or before the key ahead of it");
            last = key.time;
            key.value = readValue(k);
            key.curve = ReadCurve(k);
            return key;
        });
    }

    std::optional<BoneTimeline> BoneKeys(JsonReader& r) {
        BoneTimeline t;
        t.bone = rig_->FindBone(r.String("bone", ""));
        if (t.bone < 0) r.Report("bone: not a bone of this rig");
        t.rotate = Keys<float>(r, "rotate", [](JsonReader& k) { return OptFloat(k, "value", 0); });
        t.translate = Keys<Vector2>(r, "translate", [](JsonReader& k) {
            return Vector2{OptFloat(k, "x", 0), OptFloat(k, "y", 0)};
        });
        // Scale components left out default to 1, where rotation and translation default to 0, so
        // a missing axis stays neutral.
        t.scale = Keys<Vector2>(r, "scale", [](JsonReader& k) {
            return Vector2{OptFloat(k, "x", 1), OptFloat(k, "y", 1)};
        });
        return t;
    }

    std::optional<SlotTimeline> SlotKeys(JsonReader& r) {
        SlotTimeline t;
        t.slot = rig_->FindSlot(r.String("slot", ""));
        if (t.slot < 0) r.Report("slot: not a slot of this rig");
        t.attachment = Keys<std::string>(r, "attachment", [](JsonReader& k) { return OptString(k, "name"); });
        t.color =
            Keys<Color>(r, "color", [](JsonReader& k) { return ReadColor(k, "color", Color::white()); });
        return t;
    }

    JsonReader root_;
    RigData* rig_ = nullptr;
    // Duration in seconds of the animation being read, shared with Keys and the event callback.
    float duration_ = 0;
};

// Value of a track at a time, held at the first key before the start and at the last key after the
// end. Keys must be non-empty and in time order; callers check for an empty track first. The mix
// function decides how two values blend.
template <class T, class Mix>
T Sample(const std::vector<Keyframe<T>>& keys, float time, Mix mix) {
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key later than time and blends from the one before it, using that
        // earlier key's curve. With 10 at time 1 and 20 at time 3, time 2 gives t = 0.5: 15 when
        // linear, 10 when stepped.
        if (time >= keys[i].time) continue;
        const Keyframe<T>& from = keys[i - 1];
        float span = keys[i].time - from.time;
        float t = span > 0 ? (time - from.time) / span : 1.f;
        return mix(from.value, keys[i].value, from.curve.Apply(t));
    }
    return keys.back().value;
}

}  // namespace

int RigData::FindBone(const std::string& bone) const {
    return IndexByName(bones, bone);
}
int RigData::FindSlot(const std::string& slot) const {
    return IndexByName(slots, slot);
}

// The pointer goes into the rig's own list, so the caller must keep the rig alive while using it.
const SkinData* RigData::FindSkin(const std::string& skin) const {
    int i = IndexByName(skins, skin);
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const AnimationData* RigData::FindAnimation(const std::string& animation) const {
    int i = IndexByName(animations, animation);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

std::shared_ptr<const RigData> ParseRig(const nlohmann::json& json, const std::string& sourceName) {
    return RigParser(json, sourceName).Parse();
}

namespace {
// Built on first use, so it is ready whichever file's static objects are set up first.
animation_fields::DataCache<RigData>& Cache() {
    static animation_fields::DataCache<RigData> cache("rigs", "rig", ParseRig);
    return cache;
}
}  // namespace

std::shared_ptr<const RigData> LoadRig(const std::string& name) {
    return Cache().Load(name);
}

// Rigs that callers still hold stay alive through their shared pointers.
void ClearRigCache() {
    Cache().Clear();
}

float SampleRotation(const std::vector<Keyframe<float>>& keys, float time) {
    return Sample(keys, time, [](float a, float b, float t) {
        // The remainder lies between -180 and 180. From 350 to 10 the difference of -340 becomes
        // 20, so halfway gives 360, not 180. The result is not wrapped, and a full turn between
        // two keys counts as no turn, so spins need keys in between.
        float delta = std::remainder(b - a, 360.f);  // the shorter way round
        return a + delta * t;
    });
}

Vector2 SampleVector(const std::vector<Keyframe<Vector2>>& keys, float time) {
    return Sample(keys, time, [](Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); });
}

Color SampleColor(const std::vector<Keyframe<Color>>& keys, float time) {
    return Sample(keys, time, [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

// Names switch and do not blend: the last key at or before time wins. Returns nullptr when the
// track is empty or its first key is still ahead; otherwise the pointer goes into keys.
const std::string* SampleAttachment(const std::vector<Keyframe<std::string>>& keys, float time) {
    const std::string* current = nullptr;
    for (const auto& key : keys) {
        if (key.time > time) break;
        current = &key.value;
    }
    return current;
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kRigsReset{ResetStage::Engine, "rigs", [] { ClearRigCache(); }};
}  // namespace

// Appends the events with times from from up to but not including to, so back-to-back calls do not
// raise one twice. For a loop both times run on across passes and are not wrapped. A step that is
// zero, backwards or NaN adds nothing. The pointers refer to events, which must outlive their use.
void EventsPassed(const std::vector<AnimationEvent>& events, float duration, bool loop, float from, float to,
                  std::vector<const AnimationEvent*>& out) {
    if (!(to > from) || events.empty()) return;
    float d = duration;
    // A loop without length is treated as a single pass, which also avoids dividing by zero below.
    if (!loop || d <= 0) {
        // An event exactly at the end fires when to reaches the end, although to is otherwise
        // excluded. With d = 1, the step 0.9 to 1 raises an event at 1, and the step 1 to 1.1 does
        // not repeat it because from is no longer below d. The tiny minimum lets a motion of zero
        // length raise its event at 0 once.
        for (const AnimationEvent& e : events)
            if (e.time >= from && (e.time < to || (e.time == d && to >= d)) && from < std::max(d, 1e-6f))
                out.push_back(&e);
        return;
    }
    constexpr int kMaxPasses = 64;
    int last = static_cast<int>(std::floor(to / d));
    // Caps the work when a step spans very many passes, keeping the latest: with d = 1, from 0 to
    // 100 starts at pass 36, and events of earlier passes are dropped.
    for (int pass = std::max(static_cast<int>(std::floor(from / d)), last - kMaxPasses); pass <= last; ++pass)
        for (const AnimationEvent& e : events) {
            // Places the event on the running time line. With d = 2 and a step from 3.5 to 4.5,
            // pass 1 puts an event of 1.75 at 3.75 and pass 2 puts one of 0.25 at 4.25, so both
            // fire, in that order.
            float at = static_cast<float>(pass) * d + e.time;
            if (at >= from && at < to) out.push_back(&e);
        }
}

}  // namespace engine
