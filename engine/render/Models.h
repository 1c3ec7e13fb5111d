#pragma once
// Models as data: data/models/NAME.json, an object tree whose parts are primitives with a pose and a
// look. Each model is a template ("Models/NAME"): an object named NAME with one child per part, each
// drawn by a MeshRenderer of its own material. Clips address parts by their path ("body/head").
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/ObjectTree.h"

namespace engine {

class Models {
public:
    static inline const std::string kTemplatePrefix = "Models/";
    // data/models/NAME.json, read once; null when missing or invalid (each problem logged with the
    // file and the field).
    static std::shared_ptr<const ObjectTree> Load(const std::string& name);
    // The objects of a tree under `parent`, the root named `name`.
    static GameObject* Build(const ObjectTree& tree, const std::string& name, Transform* parent = nullptr);
    // Registers the template of one model; false when its file is missing or invalid.
    static bool Register(const std::string& name);
    // Registers every data/models/*.json; the number registered.
    static int RegisterAll();
    static void ClearCache();
};

}  // namespace engine
