/*
 * Turns single JSON fields into animation values. The readers share one pattern: a field that is
 * absent or unusable yields a default, and problems go to the JsonReader instead of stopping the
 * read, so a caller learns of them through that reader and not from the returned value.
 */
#include "engine/animation/AnimationFields.h"

#include "engine/data/ObjectTree.h"

namespace engine::animation_fields {

// "#RRGGBB" or "#RRGGBBAA", as every data file writes colours.
std::optional<Color> ParseColor(const std::string& text) {
    return ParseHexColor(text);
}

// Optional fields: absent means the default, quietly; present and mistyped is reported.
float OptFloat(JsonReader& r, const std::string& field, float fallback) {
    return r.Has(field) ? r.Float(field, fallback) : fallback;
}
std::string OptString(JsonReader& r, const std::string& field, const std::string& fallback) {
    return r.Has(field) ? r.String(field, fallback) : fallback;
}

Color ReadColor(JsonReader& reader, const std::string& field, Color fallback) {
    if (!reader.Has(field)) return fallback;
    std::string text = reader.String(field, "");
    if (auto color = ParseColor(text)) return *color;
    reader.Report(field + ": \"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    return fallback;
}

// An absent field counts as linear, which is the default-built curve. Ease names are matched
// against EaseName for each index below kEaseCount, so no second list of names is kept here.
KeyCurve ReadCurve(JsonReader& reader) {
    KeyCurve curve;
    std::string name = OptString(reader, "curve", "linear");
    if (name == "linear") return curve;
    if (name == "stepped") {
        curve.kind = KeyCurve::Kind::Stepped;
        return curve;
    }
    for (int i = 0; i < kEaseCount; ++i)
        if (name == EaseName(static_cast<Ease>(i))) {
            curve.kind = KeyCurve::Kind::Eased;
            curve.ease = static_cast<Ease>(i);
            return curve;
        }
    reader.Report("curve: unknown value \"" + name + "\"");
    return curve;
}

std::optional<AnimationEvent> ReadEvent(JsonReader& r, float duration) {
    AnimationEvent e;
    e.time = r.Float("time", 0);
    // Written as a negation so that NaN is reported too. The margin forgives rounding: with a
    // duration of 1, a time of 1.00005 passes and 1.01 is reported.
    if (!(e.time >= 0) || e.time > duration + 1e-4f) r.Report("time: outside the animation");
    e.name = r.String("name", "");
    if (e.name.empty()) r.Report("name: missing");
    if (r.Has("int")) e.intValue = r.Int("int", 0);
    if (r.Has("float")) e.floatValue = r.Float("float", 0);
    if (r.Has("string")) e.stringValue = r.String("string", "");
    // Returned even after a report.
    return e;
}

}  // namespace engine::animation_fields
