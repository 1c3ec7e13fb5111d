/*
 * Reuses GameObjects by template name instead of creating and destroying them each time. Spawn
 * takes an idle object from the name's pool or instantiates one, tagging it with a PoolMember that
 * leads Despawn back to that pool. Despawned objects wait, inactive, under the PrefabStorage
 * object. The pools are shared by the whole process and may hold references to objects that are
 * already destroyed, so readers of the idle queue check for that.
 */
#include "core/pool/SimplePool.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"

using engine::GameObject;

// ---------------- PrefabStorage ----------------

void PrefabStorage::Awake() {
    instance = this;
}

PrefabStorage* PrefabStorage::Instance() {
    // A storage already marked for destruction counts as gone, so objects are not parented to
    // something about to disappear.
    if (instance && !instance->IsDestroyPending()) return instance.get();
    instance = nullptr;
    auto found = engine::FindObjectsOfType<PrefabStorage>(true);
    for (size_t i = 1; i < found.size(); ++i) {
        engine::Log::Warn("There shouldn't be more than one PrefabStorage!");
        engine::Destroy(found[i]->gameObject());
    }
    if (!found.empty()) {
        instance = found.front();
        return found.front();
    }
    GameObject* object = GameObject::Create("PrefabStorage");
    engine::DontDestroyOnLoad(object);
    instance = object->AddComponent<PrefabStorage>();
    return instance.get();
}

void PrefabStorage::DestroyAll() {
    for (auto* child : transform()->children()) engine::Destroy(child->gameObject());
}

// ---------------- SimplePool ----------------

std::map<std::string, std::shared_ptr<SimplePool::Pool>>& SimplePool::Pools() {
    static std::map<std::string, std::shared_ptr<Pool>> pools;
    return pools;
}

std::shared_ptr<SimplePool::Pool> SimplePool::GetOrCreate(const std::string& templateName) {
    // Indexing inserts a null entry for a new name; holding it by reference lets the next line
    // fill that same entry.
    auto& pool = Pools()[templateName];
    if (!pool) pool = std::make_shared<Pool>(templateName);
    return pool;
}

GameObject* SimplePool::Pool::Spawn(engine::Vector3 pos, engine::Quaternion rot, bool isActive,
                                    const std::shared_ptr<Pool>& self) {
    GameObject* object = nullptr;
    // Takes the object idle the longest, dropping dead references on the way. If the queue runs
    // out, a new object is made.
    while (!inactive.empty() && !object) {
        object = inactive.front().get();  // null once destroyed with its scene: skipped
        inactive.pop_front();
        if (object && object->IsDestroyPending()) object = nullptr;
    }
    if (object) {
        object->GetComponent<PoolMember>()->isIdle = false;
    } else {
        object = engine::Templates::Instantiate(templateName, pos, rot);
        if (!object) return nullptr;
        object->transform()->SetParent(PrefabStorage::Instance()->transform(), true);
        // The member shares ownership of the pool, so an object in use can still be despawned
        // after the table has dropped that pool.
        object->AddComponent<PoolMember>()->myPool = self;
    }
    object->transform()->SetPosition(pos);
    object->transform()->SetRotation(rot);
    object->SetActive(isActive);
    return object;
}

void SimplePool::Pool::Despawn(GameObject* obj, PoolMember& member) {
    // The flag keeps a repeated Despawn from queueing the object twice, which would hand it to two
    // later Spawn callers.
    if (!member.isIdle) {
        obj->SetActive(false);
        member.isIdle = true;
        inactive.emplace_back(obj);
    }
    obj->transform()->SetParent(PrefabStorage::Instance()->transform(), true);
}

GameObject* SimplePool::Spawn(const std::string& templateName, engine::Vector3 pos, engine::Quaternion rot,
                              bool isActive) {
    // Checked before GetOrCreate so that an unknown name leaves no empty pool behind.
    if (!engine::Templates::Has(templateName)) {
        engine::Log::Error("SimplePool: no template named '{}'", templateName);
        return nullptr;
    }
    auto pool = GetOrCreate(templateName);
    return pool->Spawn(pos, rot, isActive, pool);
}

void SimplePool::Despawn(GameObject* obj) {
    if (!obj) return;
    auto* member = obj->GetComponent<PoolMember>();
    if (!member || !member->myPool) {
        engine::Destroy(obj);
        return;
    }
    member->myPool->Despawn(obj, *member);
}

std::vector<GameObject*> SimplePool::Preload(const std::string& templateName, int qty) {
    std::vector<GameObject*> objects;
    // All objects are spawned before one is returned; returning each at once would let the next
    // Spawn pick the same one again. Objects already idle count toward qty: with 2 idle, a qty of
    // 5 creates 3.
    for (int i = 0; i < qty; ++i)
        if (GameObject* object = Spawn(templateName, false)) objects.push_back(object);
    for (GameObject* object : objects) Despawn(object);
    return objects;
}

int SimplePool::GetStackCount(const std::string& templateName) {
    auto it = Pools().find(templateName);
    if (it == Pools().end()) return 0;
    int count = 0;
    for (const auto& ref : it->second->inactive)
        if (ref && !ref->IsDestroyPending()) ++count;
    return count;
}

void SimplePool::ClearPool() {
    // Only the table is emptied; the objects themselves are not destroyed here, unlike the idle
    // ones in ClearAllPool.
    Pools().clear();
}

void SimplePool::ClearAllPool(const std::string& templateName) {
    auto it = Pools().find(templateName);
    if (it == Pools().end()) {
        engine::Log::Warn("not ct,eturn");
        return;
    }
    // Objects in use are not in this queue and stay alive; a later Spawn of the name starts a new
    // pool.
    for (const auto& ref : it->second->inactive)
        if (GameObject* object = ref.get()) engine::Destroy(object);
    Pools().erase(it);
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kPoolsReset{engine::ResetStage::Game, "pools", [] { SimplePool::ClearPool(); }};
}  // namespace
