/*
 * Reads object trees from JSON under models/ and turns them into hierarchies of game objects with
 * meshes. Load parses a tree once and caches it; Build creates objects from a tree straight away,
 * while Register wraps it in a template that builds them on demand. Both hand each top-level part
 * to BuildPart, which recurses through the children.
 */
#include "engine/render/Models.h"

#include <filesystem>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/DataAssets.h"
#include "engine/render/MeshRenderer.h"
#include "engine/util/Log.h"

namespace engine {
namespace {

// A local static is built on first use, so it exists whenever another file's start-up code calls
// in.
std::map<std::string, std::shared_ptr<const ObjectTree>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ObjectTree>> cache;
    return cache;
}

const ResetHook kModelsReset{ResetStage::Engine, "models", [] { Models::ClearCache(); }};

// Makes a new mesh on every call, so equal parts do not share one. Ring counts follow from sides:
// a sphere with 16 sides gets 12 rings, a torus with 12 gets 24 segments round the ring.
std::shared_ptr<Mesh> MeshOf(const TreePart& part) {
    switch (part.shape) {
        case PartShape::None:
            return nullptr;
        case PartShape::Box:
            return Mesh::Box(part.size);
        case PartShape::Plane:
            return Mesh::Plane({part.size.x, part.size.y}, part.segments, part.segments);
        case PartShape::Sphere:
            return Mesh::Sphere(part.radius, part.sides, std::max(part.sides * 3 / 4, 2));
        case PartShape::Cylinder:
            return Mesh::Cylinder(part.radius, part.height, part.sides);
        case PartShape::Cone:
            return Mesh::Cone(part.radius, part.height, part.sides);
        case PartShape::Capsule:
            return Mesh::Capsule(part.radius, part.height, part.sides);
        case PartShape::Torus:
            return Mesh::Torus(part.radius, part.tube, part.sides * 2, part.sides);
    }
    return nullptr;
}

void BuildPart(const TreePart& part, Transform* parent) {
    GameObject* go = GameObject::Create(part.name, parent);
    Transform* t = go->transform();
    // Position, rotation and scale are relative to the parent given at creation, so a child part
    // moves with the part that contains it.
    t->SetLocalPosition(part.position);
    t->SetLocalEulerAngles(part.rotation);
    t->SetLocalScale(part.scale);
    // A part without a shape gets no renderer but still becomes an object, which lets it group its
    // children.
    if (auto mesh = MeshOf(part)) {
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->mesh = std::move(mesh);
        // With no shared material set, this creates a fresh one owned by the renderer, so
        // recolouring one built part leaves the others as they are.
        Material& material = renderer->material();
        material.name = part.name;
        if (part.hasColor) material.SetColor("_BaseColor", part.color);
        if (!part.texture.empty()) {
            material.SetTexture("_BaseMap", part.texture);
            material.SetTextureScale("_BaseMap", part.tiling);
            material.SetTextureOffset("_BaseMap", part.offset);
        }
        material.unlit = part.unlit;
        material.twoSided = part.twoSided;
    }
    for (const TreePart& child : part.children) BuildPart(child, t);
}

}  // namespace

std::shared_ptr<const ObjectTree> Models::Load(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string file = "models/" + name + ".json";
    std::shared_ptr<const ObjectTree> tree;
    if (auto json = LoadJson(file)) {
        tree = ParseObjectTree(*json, file);
        if (!tree) Log::Error("{}: the model has errors and is not used", file);
    }
    // Failures are cached as null too, so a missing or faulty model is not read again until
    // ClearCache.
    cache.emplace(name, tree);
    return tree;
}

GameObject* Models::Build(const ObjectTree& tree, const std::string& name, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    for (const TreePart& part : tree.parts) BuildPart(part, root->transform());
    return root;
}

bool Models::Register(const std::string& name) {
    auto tree = Load(name);
    if (!tree) return false;
    // The lambda holds its own reference to the tree, so the template goes on working, with the
    // old contents, after the cache is cleared.
    Templates::Register(kTemplatePrefix + name, [tree, name](GameObject& root) {
        root.name = name;
        for (const TreePart& part : tree->parts) BuildPart(part, root.transform());
    });
    return true;
}

int Models::RegisterAll() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::path(DataDirectory()) / "models";
    int registered = 0;
    // With the error code passed in, a missing folder yields an empty range instead of an
    // exception, and the count is 0. Subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        // Adds 1 for a model that loaded and 0 for one that did not; a file tree.json is
        // registered as "tree".
        registered += Register(entry.path().stem().string());
    }
    return registered;
}

void Models::ClearCache() {
    Cache().clear();
}

}  // namespace engine
