#pragma once
// One Line's own object pool: one stack of idle copies per template. Unlike the game's shared pool it
// parks nothing: a despawned copy stays where it is, inactive, until it is spawned again.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace OnelineGame {

class SimplePool {
public:
    struct Pool {
        std::string templateName;
        std::vector<engine::Ref<engine::GameObject>> idle;  // a stack: the last parked is reused first
        bool ui = false;  // copies are built under a UI holder that gives them a rect (preloaded under UI)
    };
    // On every copy a pool made, naming that pool.
    class PoolMember : public engine::Component {
    public:
        std::shared_ptr<Pool> pool;
        bool isIdle = false;
    };

    // `count` new copies under `parent`, all parked idle; returns them. Under a UI parent every copy
    // of the template gets a UI holder, so that layouts can size and place it.
    static std::vector<engine::GameObject*> Preload(const std::string& templateName, int count,
                                                    engine::Transform* parent);
    // An idle copy or a new one, placed and active; null (logged) for an unknown template.
    static engine::GameObject* Spawn(const std::string& templateName, engine::Vector3 position,
                                     engine::Quaternion rotation);
    // Back on its pool, inactive; an object no pool made is destroyed (logged).
    static void Despawn(engine::GameObject* object);
    static int IdleCount(const std::string& templateName);
    static void Clear();

private:
    static std::shared_ptr<Pool> PoolOf(const std::string& templateName);
    static engine::GameObject* Make(const std::shared_ptr<Pool>& pool, engine::Transform* parent);
    static inline std::map<std::string, std::shared_ptr<Pool>> pools_;
};

}  // namespace OnelineGame
