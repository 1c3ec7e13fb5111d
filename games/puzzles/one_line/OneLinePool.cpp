/*
 * Keeps idle copies of named templates for reuse. Make puts a PoolMember on a new copy, and
 * Despawn follows its pool pointer back, so it needs no template name. Spawn takes from the idle
 * stack first and makes a copy when nothing usable is left. Idle entries can die with their scene,
 * so Spawn drops dead ones and IdleCount skips them. Clear empties the map, while copies still out
 * keep their old Pool alive through the shared pointer.
 */
#include "games/puzzles/one_line/OneLinePool.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"

namespace OnelineGame {

namespace {
const engine::ResetHook kReset{engine::ResetStage::Game, "one line pools", [] { SimplePool::Clear(); }};
}

std::shared_ptr<SimplePool::Pool> SimplePool::PoolOf(const std::string& templateName) {
    std::shared_ptr<Pool>& pool = pools_[templateName];
    if (!pool) pool = std::make_shared<Pool>(Pool{.templateName = templateName, .idle = {}});
    return pool;
}

engine::GameObject* SimplePool::Make(const std::shared_ptr<Pool>& pool, engine::Transform* parent) {
    engine::GameObject* object = pool->ui ? engine::ui::InstantiateUI(pool->templateName, parent)
                                          : engine::Templates::Instantiate(pool->templateName, parent);
    if (object) object->AddComponent<PoolMember>()->pool = pool;
    return object;
}

std::vector<engine::GameObject*> SimplePool::Preload(const std::string& templateName, int count,
                                                     engine::Transform* parent) {
    std::vector<engine::GameObject*> made;
    if (!engine::Templates::Has(templateName)) {
        engine::Log::Error("one line pool: no template named '{}'", templateName);
        return made;
    }
    const std::shared_ptr<Pool> pool = PoolOf(templateName);
    // Set before the first Make, which reads it. The flag stays with the template, so a later
    // Spawn that needs a new copy also builds it as UI, though without a parent.
    if (parent && engine::ui::GetRectTransform(parent->gameObject())) pool->ui = true;
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* object = Make(pool, parent)) made.push_back(object);
    // Parked in the order made, so the last one is on top: after a preload of three, the third is
    // spawned first.
    for (engine::GameObject* object : made) Despawn(object);
    return made;
}

engine::GameObject* SimplePool::Spawn(const std::string& templateName, engine::Vector3 position,
                                      engine::Quaternion rotation) {
    if (!engine::Templates::Has(templateName)) {
        engine::Log::Error("one line pool: no template named '{}'", templateName);
        return nullptr;
    }
    const std::shared_ptr<Pool> pool = PoolOf(templateName);
    engine::GameObject* object = nullptr;
    // The loop discards destroyed or dying entries until it finds a live copy or the stack is
    // empty.
    while (!object && !pool->idle.empty()) {
        object = pool->idle.back().get();  // null once its scene destroyed it
        pool->idle.pop_back();
        if (object && object->IsDestroyPending()) object = nullptr;
    }
    if (!object) object = Make(pool, nullptr);
    if (!object) return nullptr;
    // Were the mark left set, the next Despawn of this copy would return early and leave it
    // active.
    object->GetComponent<PoolMember>()->isIdle = false;
    object->transform()->SetPosition(position);
    object->transform()->SetRotation(rotation);
    object->SetActive(true);
    return object;
}

void SimplePool::Despawn(engine::GameObject* object) {
    if (!object || object->IsDestroyPending()) return;  // going with its scene
    PoolMember* member = object->GetComponent<PoolMember>();
    if (!member || !member->pool) {
        engine::Log::Info("Object '{}' wasn't spawned from a pool. Destroying it instead.", object->name);
        engine::Destroy(object);
        return;
    }
    // A second entry on the stack would let two Spawns hand out the same object.
    if (member->isIdle) return;  // parked once only
    object->SetActive(false);
    member->isIdle = true;
    member->pool->idle.emplace_back(object);
}

int SimplePool::IdleCount(const std::string& templateName) {
    const auto found = pools_.find(templateName);
    if (found == pools_.end()) return 0;
    int live = 0;
    for (const auto& object : found->second->idle) live += object && !object->IsDestroyPending() ? 1 : 0;
    return live;
}

void SimplePool::Clear() {
    pools_.clear();
}

}  // namespace OnelineGame
