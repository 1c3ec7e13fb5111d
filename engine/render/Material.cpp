/*
 * Keeps a surface's look in maps from property name to colour, texture name or vector, and answers
 * with a default when a key is absent. Lookups go through find, so asking for an unset property
 * adds no entry. Tiling and offset share one vector, which is why each of their setters calls the
 * other's getter first.
 */
#include "engine/render/Material.h"

namespace engine {

// The maps are copied by value, so later changes to one material leave the other alone. Fields are
// copied by hand: a new one must be added here as well.
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(name);
    copy->colors = colors;
    copy->textures = textures;
    copy->vectors = vectors;
    copy->unlit = unlit;
    copy->twoSided = twoSided;
    return copy;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::white() : it->second;
}

std::string Material::GetTexture(const std::string& property) const {
    auto it = textures.find(property);
    return it == textures.end() ? std::string{} : it->second;
}

Vector4 Material::GetVector(const std::string& property) const {
    auto it = vectors.find(property);
    return it == vectors.end() ? Vector4{} : it->second;
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
    Vector2 offset = GetTextureOffset(property);
    // Tiling (2, 3) on an untouched _BaseMap stores {2, 3, 0, 0} under _BaseMap_ST.
    vectors[property + "_ST"] = {scale.x, scale.y, offset.x, offset.y};
}

void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    Vector2 scale = GetTextureScale(property);
    vectors[property + "_ST"] = {scale.x, scale.y, offset.x, offset.y};
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    auto it = vectors.find(property + "_ST");
    return it == vectors.end() ? Vector2{1, 1} : Vector2{it->second.x, it->second.y};
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    auto it = vectors.find(property + "_ST");
    return it == vectors.end() ? Vector2{} : Vector2{it->second.z, it->second.w};
}

Color Material::mainColor() const {
    if (auto it = colors.find("_BaseColor"); it != colors.end()) return it->second;
    if (auto it = colors.find("_Color"); it != colors.end()) return it->second;
    return Color::white();
}

std::string Material::mainTexture(std::string* property) const {
    // A property holding an empty name is passed over, so an empty _BaseMap still lets _MainTex
    // show.
    for (const char* name : {"_BaseMap", "_MainTex"})
        if (auto it = textures.find(name); it != textures.end() && !it->second.empty()) {
            if (property) *property = name;
            return it->second;
        }
    if (property) *property = "_BaseMap";
    return {};
}

}  // namespace engine
