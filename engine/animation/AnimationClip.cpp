/*
 * Parses animation clips from JSON, caches them by name, and samples them into poses that are
 * written onto a transform tree. ParseClip checks keys and events as it reads and gives no clip at
 * all if anything was reported. ClipPose::Add then samples each curve at a time and mixes it by
 * weight with what earlier calls left for the same path and property. Nothing in the scene changes
 * until ClipPose::Apply finds each target under the root and writes the mixed values.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/animation/AnimationFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataAssets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/util/Log.h"

namespace engine {

using namespace animation_fields;

namespace {

// Maps the property words in clip files to their enum values. A new property also needs its case
// in ReadChannels, Channels and Write, which must agree on how many of the four channels it uses.
constexpr std::pair<const char*, ClipProperty> kProperties[] = {
    {"position", ClipProperty::Position},     {"rotation", ClipProperty::Rotation},
    {"scale", ClipProperty::Scale},           {"color", ClipProperty::Color},
    {"alpha", ClipProperty::Alpha},           {"groupAlpha", ClipProperty::GroupAlpha},
    {"active", ClipProperty::Active},         {"sprite", ClipProperty::Sprite},
    {"position3D", ClipProperty::Position3D}, {"eulerAngles", ClipProperty::EulerAngles},
    {"scale3D", ClipProperty::Scale3D},       {"materialColor", ClipProperty::MaterialColor}};

// The key's channels as the property stores them.
void ReadChannels(JsonReader& k, ClipProperty property, ClipCurve::Key& key) {
    switch (property) {
        case ClipProperty::Position:
        case ClipProperty::Scale: {
            // An axis left out takes the neutral value, 1 for scale and 0 for position: a scale
            // key with just x = 2 becomes (2, 1).
            float fallback = property == ClipProperty::Scale ? 1.f : 0.f;
            key.v[0] = OptFloat(k, "x", fallback);
            key.v[1] = OptFloat(k, "y", fallback);
            break;
        }
        case ClipProperty::Position3D:
        case ClipProperty::EulerAngles:
        case ClipProperty::Scale3D: {
            float fallback = property == ClipProperty::Scale3D ? 1.f : 0.f;
            key.v[0] = OptFloat(k, "x", fallback);
            key.v[1] = OptFloat(k, "y", fallback);
            key.v[2] = OptFloat(k, "z", fallback);
            break;
        }
        case ClipProperty::Color:
        case ClipProperty::MaterialColor: {
            Color c = ReadColor(k, "color", Color::white());
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
            break;
        }
        case ClipProperty::Sprite:
            key.name = OptString(k, "name");
            break;
        case ClipProperty::Rotation:
        case ClipProperty::Alpha:
        case ClipProperty::GroupAlpha:
        case ClipProperty::Active:
            key.v[0] = k.Float("value", 0);
            break;
    }
}

std::optional<ClipCurve> ReadCurveOf(JsonReader& r, float duration) {
    ClipCurve curve;
    curve.path = OptString(r, "path");
    curve.property = r.Choice("property", kProperties, ClipProperty::Position);
    if (!r.Has("property")) r.Report("property: missing");
    // Lies below every valid time, so a first key at 0 passes the order check.
    float last = -1;
    curve.keys = r.Records<ClipCurve::Key>("keys", [&](JsonReader& k) -> std::optional<ClipCurve::Key> {
        ClipCurve::Key key;
        key.time = k.Float("time", 0);
        // Written as a negated comparison so that NaN fails too. The small margin lets a key at
        // the clip's end pass despite rounding. Two keys may share a time, which makes the value
        // jump there.
        if (!(key.time >= 0) || key.time > duration + 1e-4f || key.time < last)
            k.Report("time: outside the clip or before the key ahead of it");
        last = key.time;
        ReadChannels(k, curve.property, key);
        // Flags and pictures switch at their keys; numbers follow the curve.
        bool stepped = curve.property == ClipProperty::Active || curve.property == ClipProperty::Sprite;
        key.curve = stepped ? KeyCurve{KeyCurve::Kind::Stepped} : ReadCurve(k);
        return key;
    });
    if (curve.keys.empty()) r.Report("keys: a curve needs at least one key");
    return curve;
}

// How many of the four channels are mixed when poses blend. A sprite has none, as it is carried by
// name.
int Channels(ClipProperty p) {
    switch (p) {
        case ClipProperty::Position:
        case ClipProperty::Scale:
            return 2;
        case ClipProperty::Position3D:
        case ClipProperty::EulerAngles:
        case ClipProperty::Scale3D:
            return 3;
        case ClipProperty::Color:
        case ClipProperty::MaterialColor:
            return 4;
        case ClipProperty::Sprite:
            return 0;
        default:
            return 1;
    }
}

// The curve's value at a time: channels between the keys around it, or the held name.
void Sample(const ClipCurve& curve, float time, float out[4], std::string& name) {
    const auto& keys = curve.keys;
    // Ends as the index of the first key later than the time, so a key exactly at the time counts
    // as reached. Of several keys at one time, the last wins.
    size_t next = 0;
    while (next < keys.size() && keys[next].time <= time) ++next;
    // Before the first key and from the last one on, the end key's value holds. This needs at
    // least one key, which ReadCurveOf demands.
    if (next == 0 || next == keys.size()) {
        const auto& k = next == 0 ? keys.front() : keys.back();
        std::copy(k.v, k.v + 4, out);
        name = k.name;
        return;
    }
    const auto& a = keys[next - 1];
    const auto& b = keys[next];
    float span = b.time - a.time;
    // The earlier key's curve shapes the way to the next. With values 0 at 1 s and 10 at 3 s, time
    // 1.5 gives a ratio of 0.25, and a straight curve gives 2.5.
    float t = a.curve.Apply(span > 0 ? (time - a.time) / span : 1.f);
    for (int i = 0; i < 4; ++i) out[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
    name = a.name;
}

// An empty path means the root itself; otherwise the result is null when no such child is found.
Transform* Target(Transform& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

// Sets one property on one object. The two-axis properties and Rotation first read the current
// value and put back the axes they don't animate, so depth and tilt survive. Where the component a
// property needs is absent, nothing is written.
void Write(Transform& t, ClipProperty property, const float v[4], const std::string& name) {
    GameObject* go = t.gameObject();
    switch (property) {
        case ClipProperty::Position: {
            Vector3 p = t.localPosition();
            t.SetLocalPosition({v[0], v[1], p.z});
            return;
        }
        case ClipProperty::Rotation: {
            Vector3 e = t.localEulerAngles();
            t.SetLocalEulerAngles({e.x, e.y, v[0]});
            return;
        }
        case ClipProperty::Scale: {
            Vector3 s = t.localScale();
            t.SetLocalScale({v[0], v[1], s.z});
            return;
        }
        case ClipProperty::Color:
        case ClipProperty::Alpha: {
            Color* color = nullptr;
            // A SpriteRenderer is preferred; a Graphic is used just when there is none. Alpha
            // changes the last channel alone and keeps the object's colour.
            if (auto* sprite = go->GetComponent<SpriteRenderer>())
                color = &sprite->color;
            else if (auto* graphic = go->GetComponent<Graphic>())
                color = &graphic->color;
            if (!color) return;
            if (property == ClipProperty::Alpha)
                color->a = v[0];
            else
                *color = {v[0], v[1], v[2], v[3]};
            return;
        }
        case ClipProperty::Position3D:
            t.SetLocalPosition({v[0], v[1], v[2]});
            return;
        case ClipProperty::EulerAngles:
            t.SetLocalEulerAngles({v[0], v[1], v[2]});
            return;
        case ClipProperty::Scale3D:
            t.SetLocalScale({v[0], v[1], v[2]});
            return;
        case ClipProperty::MaterialColor:
            if (auto* mesh = go->GetComponent<MeshRenderer>())
                mesh->material().SetColor("_BaseColor", {v[0], v[1], v[2], v[3]});
            return;
        case ClipProperty::GroupAlpha:
            if (auto* group = go->GetComponent<CanvasGroup>()) group->alpha = v[0];
            return;
        case ClipProperty::Active:
            // The flag travels as a number, so a mixed value must be cut to on or off: 0.5 and
            // above is on.
            go->SetActive(v[0] >= 0.5f);
            return;
        case ClipProperty::Sprite:
            if (auto* sprite = go->GetComponent<SpriteRenderer>())
                sprite->sprite = name;
            else if (auto* image = go->GetComponent<Image>())
                image->sprite = name;
            return;
    }
}

}  // namespace

std::shared_ptr<const AnimationClip> ParseClip(const nlohmann::json& json, const std::string& sourceName) {
    JsonReader r(json, sourceName);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = sourceName;
    clip->duration = r.Float("duration", 0);
    // The negated comparison also reports a NaN duration.
    if (!(clip->duration >= 0)) r.Report("duration: must not be negative");
    clip->loop = r.Has("loop") && r.Bool("loop", false);
    float duration = clip->duration;
    clip->curves =
        r.Records<ClipCurve>("curves", [duration](JsonReader& c) { return ReadCurveOf(c, duration); });
    if (r.Has("events"))
        clip->events =
            r.Records<AnimationEvent>("events", [duration](JsonReader& e) { return ReadEvent(e, duration); });
    // Events end up in time order whatever their order in the file; the stable sort keeps events
    // at the same time in the order they were written.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // One bad key or event rejects the whole clip, so callers must handle null.
    if (!r.Ok()) return nullptr;
    return clip;
}

namespace {
// Built on first use, so it is ready even if another file's static initialisation asks for a clip.
animation_fields::DataCache<AnimationClip>& Cache() {
    static animation_fields::DataCache<AnimationClip> cache("clips", "clip", ParseClip);
    return cache;
}
}  // namespace

std::shared_ptr<const AnimationClip> LoadClip(const std::string& name) {
    return Cache().Load(name);
}

void ClearClipCache() {
    Cache().Clear();
}

// Mixes a clip into the pose as a running weighted average, so weights need not add up to 1.
// Values 0, 10 and 20 with weights 1, 1 and 2 go from 0 to 5 to 12.5, which is 50 / 4.
void ClipPose::Add(const AnimationClip& clip, float time, float weight) {
    for (const ClipCurve& curve : clip.curves) {
        Value sample{curve.path, curve.property, {}, {}, weight};
        Sample(curve, time, sample.v, sample.name);
        auto same = std::find_if(values_.begin(), values_.end(), [&](const Value& v) {
            return v.path == curve.path && v.property == curve.property;
        });
        // The first curve for a path and property is stored at full value, however small its
        // weight; a clip with nothing to mix with is not faded.
        if (same == values_.end()) {
            values_.push_back(std::move(sample));
            continue;
        }
        // Mix by the weights so far: the result weighs as both together.
        float total = same->weight + weight;
        // With a total weight of zero the share is 0, which avoids a division by zero and keeps
        // the earlier value.
        float share = total > 0 ? weight / total : 0;
        for (int i = 0; i < Channels(curve.property); ++i) same->v[i] += (sample.v[i] - same->v[i]) * share;
        // Names can't be averaged, so the picture switches whole once the new clip holds at least
        // half of the weight so far.
        if (share >= 0.5f) same->name = sample.name;
        // The flag likewise takes the new clip's value outright at half the weight or more, in
        // place of the average computed above.
        if (curve.property == ClipProperty::Active && share >= 0.5f) same->v[0] = sample.v[0];
        same->weight = total;
    }
}

// Looks targets up by path on each call, so one pose can be applied to different roots; paths not
// found under the root are skipped.
void ClipPose::Apply(Transform& root) const {
    for (const Value& v : values_)
        if (Transform* target = Target(root, v.path)) Write(*target, v.property, v.v, v.name);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const ResetHook kClipsReset{ResetStage::Engine, "animation clips", [] { ClearClipCache(); }};
}  // namespace

}  // namespace engine
