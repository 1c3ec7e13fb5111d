#pragma once
// The material values the game tints and retextures: colour and texture properties by name
// ("_BaseColor", "_MainTex"). A minimal stand-in for the renderer's material; a copy is a new object,
// so changing it leaves the original (shared by every renderer that uses it) untouched.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class Material : public engine::Object {
public:
    Material() = default;
    explicit Material(std::string materialName) { name = std::move(materialName); }

    std::unique_ptr<Material> Clone() const {
        auto copy = std::make_unique<Material>(name);
        copy->colors = colors;
        copy->textures = textures;
        return copy;
    }
    void SetColor(const std::string& property, engine::Color color) { colors[property] = color; }
    void SetTexture(const std::string& property, const std::string& texture) { textures[property] = texture; }

    std::map<std::string, engine::Color> colors;
    std::map<std::string, std::string> textures;  // texture (sprite) names
};
