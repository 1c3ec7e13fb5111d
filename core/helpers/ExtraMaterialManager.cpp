/*
 * Hands out recoloured or retextured clones of a base material, making each on its first request
 * and returning the same one afterwards. The two maps only look clones up while clones_ owns them,
 * so a returned pointer must not be used after the manager is gone. Instance builds the manager on
 * demand and keeps the shared reference to it.
 */
#include "core/helpers/ExtraMaterialManager.h"

#include "engine/core/Scene.h"

void ExtraMaterialManager::RegisterTemplate() {
    engine::Templates::Register(kTemplateName, [](engine::GameObject& root) {
        root.name = "PfMaterialManager";
        root.AddComponent<ExtraMaterialManager>();
    });
}

ExtraMaterialManager* ExtraMaterialManager::Instance() {
    if (instance) return instance.get();
    if (!engine::Templates::Has(kTemplateName)) RegisterTemplate();
    engine::GameObject* object = engine::Templates::Instantiate(kTemplateName);
    instance = object ? object->GetComponent<ExtraMaterialManager>() : nullptr;
    return instance.get();
}

void ExtraMaterialManager::OnDestroy() {
    // The comparison keeps a second manager's destruction from clearing the reference to the live
    // one.
    if (instance == this) instance = nullptr;  // the next use makes a fresh, empty cache
}

Material* ExtraMaterialManager::Store(std::unique_ptr<Material> clone) {
    clones_.push_back(std::move(clone));
    // The vector may move its unique_ptrs as it grows, but the materials stay put, so addresses
    // handed out earlier remain valid.
    return clones_.back().get();
}

Material* ExtraMaterialManager::GetColorMat(const Material& baseMat, engine::Color color,
                                            const std::string& propertyName) {
    auto& byColor = colorMat[baseMat.name];  // base materials of the same name share one inner map
    engine::Ref<Material>& stored = byColor[ColorKey{color.r, color.g, color.b, color.a}];
    if (!stored) {
        auto clone = baseMat.Clone();
        clone->SetColor(propertyName, color);
        stored = Store(std::move(clone));
    }
    return stored.get();
}

Material* ExtraMaterialManager::GetTextureMat(const Material& baseMat, const std::string& texture,
                                              const std::string& propertyName) {
    auto& byTexture = textureMat[baseMat.name];
    engine::Ref<Material>& stored = byTexture[texture];
    if (!stored) {
        auto clone = baseMat.Clone();
        clone->SetTexture(propertyName, texture);
        stored = Store(std::move(clone));
    }
    return stored.get();
}
