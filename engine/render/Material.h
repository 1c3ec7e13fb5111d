#pragma once
// How a mesh's surface looks: colours and textures by property name ("_BaseColor", "_Color",
// "_BaseMap", "_MainTex"), each texture's tiling and offset under its name + "_ST" (x, y tiling,
// z, w offset), and whether it is lit and whether both of its sides show. Renderers that point at one
// material share it (a change shows on all of them); Clone makes a copy of one's own.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vector4&) const = default;
};

class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string materialName) { name = std::move(materialName); }

    std::unique_ptr<Material> Clone() const;

    void SetColor(const std::string& property, Color color) { colors[property] = color; }
    void SetTexture(const std::string& property, const std::string& texture) { textures[property] = texture; }
    void SetVector(const std::string& property, Vector4 value) { vectors[property] = value; }
    bool HasColor(const std::string& property) const { return colors.count(property) > 0; }
    // White when unset.
    Color GetColor(const std::string& property) const;
    // Empty when unset.
    std::string GetTexture(const std::string& property) const;
    Vector4 GetVector(const std::string& property) const;
    // A texture's tiling and offset ("NAME_ST"): (1, 1) and (0, 0) when unset.
    void SetTextureScale(const std::string& property, Vector2 scale);
    void SetTextureOffset(const std::string& property, Vector2 offset);
    Vector2 GetTextureScale(const std::string& property) const;
    Vector2 GetTextureOffset(const std::string& property) const;

    // The surface's colour: "_BaseColor", else "_Color", else white.
    Color mainColor() const;
    // The surface's picture: "_BaseMap", else "_MainTex" (empty: none), and that property's name.
    std::string mainTexture(std::string* property = nullptr) const;

    std::map<std::string, Color> colors;
    std::map<std::string, std::string> textures;  // texture (sprite) names
    std::map<std::string, Vector4> vectors;
    bool unlit = false;     // drawn in its colour whatever the light
    bool twoSided = false;  // its back faces are drawn too
};

}  // namespace engine
