#pragma once
// Relays that hand one engine notice of their object to a single action: a press on its collider, every
// frame of a press held from it, a 2D trigger entry on it. The action is whatever was registered last
// (AddListener replaces the one before); with none registered a notice does nothing. The by-hand calls
// raise the action the same way, so a game can replay a notice without the pointer or the physics.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/physics/Contacts2D.h"

namespace engine {
class Collider2D;
}

namespace relay_detail {
// Runs a copy: the action may register another in its place while it runs.
inline void Raise(const std::function<void()>& action) {
    if (!action) return;
    auto running = action;
    running();
}
}  // namespace relay_detail

class PointerDownRelay : public engine::Behaviour, public engine::IColliderPointerHandler {
public:
    void AddListener(std::function<void()> listener) { action_ = std::move(listener); }
    void MouseDown() {
        relay_detail::Raise(action_);
    }
    void OnColliderPress() override { MouseDown(); }

private:
    std::function<void()> action_;
};

class PointerDragRelay : public engine::Behaviour, public engine::IColliderPointerHandler {
public:
    void AddListener(std::function<void()> listener) { action_ = std::move(listener); }
    void MouseDrag() {
        relay_detail::Raise(action_);
    }
    void OnColliderHeld() override { MouseDrag(); }

private:
    std::function<void()> action_;
};

class TriggerEnterRelay : public engine::Behaviour, public engine::ITriggerHandler2D {
public:
    void AddListener(std::function<void(engine::Collider2D*)> listener) { action_ = std::move(listener); }
    void TriggerEnter2D(engine::Collider2D* other) {
        if (!action_) return;
        auto action = action_;  // the action may register another while it runs
        action(other);
    }
    void OnTriggerEnter2D(engine::Collider2D* other) override { TriggerEnter2D(other); }

private:
    std::function<void(engine::Collider2D*)> action_;
};
