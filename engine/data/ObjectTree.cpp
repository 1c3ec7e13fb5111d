/*
 * Turns authored JSON into a tree of parts and finds parts in it by path. ParseObjectTree hands
 * each element of "parts" to ReadPart, which comes back to itself through Records for "children".
 * The field readers report a problem and let the reading go on, so one run can list many. A part
 * with a report is skipped, and the skip is itself a report on the enclosing reader, so one bad
 * field climbs from its depth to the root and the parse gives nullptr.
 */
#include "engine/data/ObjectTree.h"

#include <algorithm>

#include "engine/data/JsonReader.h"

namespace engine {
namespace {

// Choice compares the text exactly and takes the table's length from its type, so a new shape
// needs just a row here and "Box" is reported as unknown.
constexpr std::pair<const char*, PartShape> kShapes[] = {
    {"none", PartShape::None},       {"box", PartShape::Box},           {"plane", PartShape::Plane},
    {"sphere", PartShape::Sphere},   {"cylinder", PartShape::Cylinder}, {"cone", PartShape::Cone},
    {"capsule", PartShape::Capsule}, {"torus", PartShape::Torus}};

// Every field a part may have; another one is reported as unknown (a typo would go unseen else)
// unless the format that builds on this one reads it.
constexpr const char* kPartFields[] = {"name",    "position", "rotation", "scale", "primitive", "size",
                                       "radius",  "height",   "tube",     "sides", "segments",  "color",
                                       "texture", "tiling",   "offset",   "unlit", "twoSided",  "children"};

// Bounds the recursion of ReadPart. Top-level parts have depth 0, so parts exist at depths 0 to
// 32, and one at depth 32 may not have "children", not even an empty list.
constexpr int kMaxDepth = 32;

std::optional<Vector2> ReadVector2(JsonReader& r, const std::string& field) {
    // An absent field gives nullopt without a report, so the caller keeps its default. The check
    // must also come before operator[], which on a const json needs the key to exist.
    if (!r.Has(field)) return std::nullopt;
    const nlohmann::json& value = r.Json()[field];
    float x = 0, y = 0;
    if (!value.is_array() || value.size() != 2 || !FiniteFloat(value[0], x) || !FiniteFloat(value[1], y)) {
        r.Report("field '" + field + "' should be two numbers [x, y]");
        return std::nullopt;
    }
    return Vector2{x, y};
}

// Gives back a part even when fields were bad: failure travels through the reports on `r`, which
// Records looks at before it keeps the part.
std::optional<TreePart> ReadPart(JsonReader& r, int depth, const std::vector<std::string>& extra) {
    TreePart part;
    part.name = r.String("name", "");
    // FindPart splits paths at '/', so a name holding one could not be reached.
    if (part.name.empty() || part.name.find('/') != std::string::npos)
        r.Report("field 'name' should be a non-empty name without '/'");
    // A deep copy with the children inside, so a part at depth 2 is also held in the `fields` of
    // both its ancestors.
    part.fields = r.Json();
    // items() walks arrays too, with the indexes as keys, so an element that is not an object
    // would have them reported as unknown fields.
    if (r.Json().is_object())
        for (auto& [key, value] : r.Json().items()) {
            (void)value;
            if (std::find(std::begin(kPartFields), std::end(kPartFields), key) == std::end(kPartFields) &&
                std::find(extra.begin(), extra.end(), key) == extra.end())
                r.Report("unknown field '" + key + "'");
        }
    if (auto v = ReadVector3(r, "position")) part.position = *v;
    if (auto v = ReadVector3(r, "rotation")) part.rotation = *v;
    if (auto v = ReadVector3(r, "scale")) part.scale = *v;
    part.shape = r.Choice("primitive", kShapes, PartShape::None);
    // Needs the shape read above. A plane's size [10, 4] is stored as {10, 4, 0}; three numbers
    // are reported for it, as two are for the other shapes.
    if (part.shape == PartShape::Plane) {
        if (auto v = ReadVector2(r, "size")) part.size = {v->x, v->y, 0};
    } else if (auto v = ReadVector3(r, "size")) {
        part.size = *v;
    }
    r.ReadOptional("radius", part.radius);
    r.ReadOptional("height", part.height);
    r.ReadOptional("tube", part.tube);
    r.ReadOptional("sides", part.sides);
    r.ReadOptional("segments", part.segments);
    if (part.sides < 3 || part.sides > 256) r.Report("field 'sides' should be 3 to 256");
    if (part.segments < 1 || part.segments > 1024) r.Report("field 'segments' should be 1 to 1024");
    for (auto [field, value] :
         {std::pair{"radius", part.radius}, {"height", part.height}, {"tube", part.tube}})
        if (r.Has(field) && !(value > 0)) r.Report(std::string("field '") + field + "' should be above 0");
    // hasColor tells an authored white from the default white. A text that does not parse leaves
    // both fields as they were.
    if (r.Has("color")) {
        std::string text = r.String("color", "");
        if (auto c = ParseHexColor(text)) {
            part.color = *c;
            part.hasColor = true;
        } else {
            r.Report("field 'color' should be a colour #RRGGBB or #RRGGBBAA, not \"" + text + "\"");
        }
    }
    r.ReadOptional("texture", part.texture);
    if (auto v = ReadVector2(r, "tiling")) part.tiling = *v;
    if (auto v = ReadVector2(r, "offset")) part.offset = *v;
    r.ReadOptional("unlit", part.unlit);
    r.ReadOptional("twoSided", part.twoSided);
    if (r.Has("children")) {
        if (depth >= kMaxDepth) {
            r.Report("field 'children' nests deeper than " + std::to_string(kMaxDepth) + " parts");
        } else {
            part.children = r.Records<TreePart>(
                "children", [depth, &extra](JsonReader& c) { return ReadPart(c, depth + 1, extra); });
        }
    }
    return part;
}

}  // namespace

std::optional<Color> ParseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char ch = text[i];
        int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    if (text.size() == 7) return Color::FromHex(value);
    // With eight digits the lowest byte is alpha: "#FF880080" gives the colour 0xFF8800 and alpha
    // 128 / 255, about 0.5.
    return Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.f);
}

std::optional<Vector3> ReadVector3(JsonReader& r, const std::string& field) {
    if (!r.Has(field)) return std::nullopt;
    const nlohmann::json& value = r.Json()[field];
    float v[3] = {0, 0, 0};
    bool ok = value.is_array() && value.size() == 3;
    for (size_t i = 0; ok && i < 3; ++i) ok = FiniteFloat(value[i], v[i]);
    if (!ok) {
        r.Report("field '" + field + "' should be three numbers [x, y, z]");
        return std::nullopt;
    }
    return Vector3{v[0], v[1], v[2]};
}

// A missing "parts" is reported and gives nullptr, while an empty list gives a tree without parts.
std::shared_ptr<const ObjectTree> ParseObjectTree(const nlohmann::json& json, const std::string& sourceName,
                                                  const std::vector<std::string>& extraFields) {
    JsonReader r(json, sourceName);
    auto tree = std::make_shared<ObjectTree>();
    tree->name = sourceName;
    tree->parts = r.Records<TreePart>("parts", [&](JsonReader& p) { return ReadPart(p, 0, extraFields); });
    if (!r.Ok()) return nullptr;
    return tree;
}

// The result points into `tree` and lasts only as long as its part vectors stay unchanged. Among
// siblings of one name the first is taken, and only its children are searched.
const TreePart* FindPart(const ObjectTree& tree, const std::string& path) {
    const std::vector<TreePart>* level = &tree.parts;
    const TreePart* found = nullptr;
    size_t start = 0;
    // For "body/head" the rounds look for "body" from 0 and "head" from 5. The <= gives "body/" a
    // last round with an empty name, which a parsed tree does not contain.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto it =
            std::find_if(level->begin(), level->end(), [&](const TreePart& p) { return p.name == name; });
        if (it == level->end()) return nullptr;
        found = &*it;
        level = &it->children;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return found;
}

}  // namespace engine
