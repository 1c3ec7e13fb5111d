#pragma once
// Shared material copies cached by base material name and colour or texture, so tinting a renderer
// never touches the shared base material and equal tints share one copy. The cache lives on its own
// object: a game that wants it to die with its scene parents it under one of its objects.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/Material.h"
#include "engine/core/GameObject.h"

class ExtraMaterialManager : public engine::Behaviour {
public:
    static inline const std::string kTemplateName = "System/PfMaterialManager";

    // The manager, created from its template on first use; null only if it cannot be made.
    static ExtraMaterialManager* Instance();
    static bool HaveInstance() { return static_cast<bool>(instance); }
    // The template of the cache object; registered on first use when the app has not yet done so.
    static void RegisterTemplate();

    Material* GetColorMat(const Material& baseMat, engine::Color color, const std::string& propertyName);
    Material* GetTextureMat(const Material& baseMat, const std::string& texture,
                            const std::string& propertyName);

    void OnDestroy() override;

private:
    using ColorKey = std::array<float, 4>;
    Material* Store(std::unique_ptr<Material> clone);

    std::map<std::string, std::map<std::string, engine::Ref<Material>>> textureMat;
    std::map<std::string, std::map<ColorKey, engine::Ref<Material>>> colorMat;
    std::vector<std::unique_ptr<Material>> clones_;  // owned here, dropped with the manager
    static inline engine::Ref<ExtraMaterialManager> instance;
};
