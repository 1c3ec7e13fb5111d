#pragma once
// The object-tree file format: a tree of named parts, each with a pose (position, Euler angles in
// degrees, scale), an optional primitive shape and its sizes, and a look (colour, texture and its
// tiling, unlit and two-sided flags). Files that carry more (maps, levels) read their own fields from
// each part's `fields`. Bad fields are reported with the file and the field, and given defaults.
//
//   {"parts": [{"name": "body", "primitive": "box", "size": [1, 2, 1], "position": [0, 1, 0],
//               "color": "#FF8800", "children": [{"name": "head", "primitive": "sphere", ...}]}]}
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class JsonReader;

enum class PartShape { None, Box, Plane, Sphere, Cylinder, Cone, Capsule, Torus };

struct TreePart {
    std::string name;
    Vector3 position;
    Vector3 rotation;  // Euler angles, degrees
    Vector3 scale{1, 1, 1};
    PartShape shape = PartShape::None;
    Vector3 size{1, 1, 1};  // box: x, y, z; plane: x and z as x and y
    float radius = 0.5f;    // sphere, cylinder, cone, capsule, torus (to the tube's centre)
    float height = 1;       // cylinder, cone, capsule
    float tube = 0.2f;      // torus
    int sides = 16;         // round shapes' segments
    int segments = 1;       // plane: cuts along each side
    bool hasColor = false;
    Color color = Color::white();
    std::string texture;
    Vector2 tiling{1, 1}, offset;
    bool unlit = false, twoSided = false;
    nlohmann::json fields;  // the part's whole object, for formats that add their own fields
    std::vector<TreePart> children;
};

struct ObjectTree {
    std::string name;
    std::vector<TreePart> parts;
};

// Reads a tree; nullptr when it is not usable (every problem reported). A field a part may not have
// is reported unless it is one of `extraFields` (those of a format that builds on this one).
std::shared_ptr<const ObjectTree> ParseObjectTree(const nlohmann::json& json, const std::string& sourceName,
                                                  const std::vector<std::string>& extraFields = {});
// The part at a path of names ("body/head"), or null.
const TreePart* FindPart(const ObjectTree& tree, const std::string& path);

// Field readers of the format, for files that build on it.
std::optional<Vector3> ReadVector3(JsonReader& reader, const std::string& field);
std::optional<Color> ParseHexColor(const std::string& text);

}  // namespace engine
