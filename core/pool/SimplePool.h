#pragma once
// An object pool keyed by template name. Despawned objects are deactivated and queued for reuse, and
// every pooled object is parked under the single PrefabStorage, which is kept across scene loads so a
// pool (and its idle objects) outlives the scene that used it.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// The parent of every pooled object.
class PrefabStorage : public engine::Behaviour {
public:
    // The storage in the loaded scenes (extra ones are destroyed with a warning); created among the
    // objects kept across loads when there is none.
    static PrefabStorage* Instance();
    void Awake() override;
    void DestroyAll();  // destroys every parked object

private:
    static inline engine::Ref<PrefabStorage> instance;
};

class SimplePool {
public:
    struct Pool;

    // Added to every object a pool creates.
    class PoolMember : public engine::Component {
    public:
        std::shared_ptr<Pool> myPool;
        bool isIdle = false;  // queued in its pool: an object is never queued twice
    };

    struct Pool {
        explicit Pool(std::string templateName) : templateName(std::move(templateName)) {}
        int nextId = 1;  // kept for the pool's record; not read
        std::deque<engine::Ref<engine::GameObject>> inactive;
        std::string templateName;

        engine::GameObject* Spawn(engine::Vector3 pos, engine::Quaternion rot, bool isActive,
                                  const std::shared_ptr<Pool>& self);
        void Despawn(engine::GameObject* obj, PoolMember& member);
    };

    // The template's pool hands out an idle object, or creates one; null (logged) for an unknown template.
    static engine::GameObject* Spawn(const std::string& templateName, engine::Vector3 pos,
                                     engine::Quaternion rot, bool isActive = true);
    static engine::GameObject* Spawn(const std::string& templateName, bool isActive = true) {
        return Spawn(templateName, engine::Vector3::zero(), engine::Quaternion::identity(), isActive);
    }
    // The same for a template whose root carries component T; returns that component.
    template <class T>
    static T* Spawn(const std::string& templateName, engine::Vector3 pos, engine::Quaternion rot,
                    bool isActive = true) {
        engine::GameObject* object = Spawn(templateName, pos, rot, isActive);
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    static T* Spawn(const std::string& templateName, bool isActive = true) {
        return Spawn<T>(templateName, engine::Vector3::zero(), engine::Quaternion::identity(), isActive);
    }

    // Back to its pool, parked under the storage; an object that no pool made is destroyed.
    static void Despawn(engine::GameObject* obj);
    // `qty` objects made now and parked idle.
    static std::vector<engine::GameObject*> Preload(const std::string& templateName, int qty);
    // Live idle objects of the template's pool; 0 for a template without a pool.
    static int GetStackCount(const std::string& templateName);
    // Forgets every pool; the objects stay where they are.
    static void ClearPool();
    // Destroys the idle objects of the template's pool and forgets the pool.
    template <class T>
    static void ClearAllPoolType(const std::string& templateName) {
        ClearAllPool(templateName);
    }

private:
    static void ClearAllPool(const std::string& templateName);
    static std::shared_ptr<Pool> GetOrCreate(const std::string& templateName);
    static std::map<std::string, std::shared_ptr<Pool>>& Pools();
};
