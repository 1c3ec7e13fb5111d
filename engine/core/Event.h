#pragma once
// A multicast event: a button's click, a player's level-up, an ad network's "loaded". AddListener
// returns an id to remove that one listener by, leaving the others.
//
// A listener added with an owner object lives as long as the owner: once the owner is destroyed the
// listener is dropped and never called again, so a callback needs no guard of its own against an
// owner that has gone.
//
// Invoke runs the listeners present when it starts. A listener added meanwhile runs from the next
// Invoke; a listener removed meanwhile, or whose owner is destroyed meanwhile, is not called again,
// not even later in the same Invoke. A listener may remove itself, and may destroy the object that
// holds the event.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copy has listeners of its own (the same callbacks), so removing from one leaves the other.
    Event(const Event& other) { CopyFrom(other); }
    Event& operator=(const Event& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // An empty listener is not kept; its id is still unique.
    int AddListener(Listener listener) { return Add(nullptr, false, std::move(listener)); }
    // Tied to `owner`: dropped once the owner is destroyed. A null owner keeps nothing.
    int AddListener(const Object* owner, Listener listener) { return Add(owner, true, std::move(listener)); }

    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const std::shared_ptr<Entry>& e) {
            if (e->id != id) return false;
            e->removed = true;
            return true;
        });
    }
    void RemoveAllListeners() {
        for (auto& e : listeners_) e->removed = true;
        listeners_.clear();
    }
    // The listeners that would run now: removed ones and those of destroyed owners do not count.
    size_t listenerCount() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                 [](const std::shared_ptr<Entry>& e) { return e->Live(); }));
    }

    void Invoke(Args... args) const {
        DropDead();
        // The snapshot keeps each entry (and the callback running) alive even if a listener removes it
        // or destroys this event's holder; nothing below touches `this`.
        auto snapshot = listeners_;
        for (auto& entry : snapshot)
            if (entry->Live()) entry->call(args...);
    }

private:
    struct Entry {
        int id = 0;
        bool owned = false;
        bool removed = false;
        Ref<const Object> owner;
        Listener call;
        bool Live() const { return !removed && (!owned || owner); }
    };

    int Add(const Object* owner, bool owned, Listener listener) {
        const int id = nextId_++;
        DropDead();
        if (!listener || (owned && !owner)) return id;
        auto entry = std::make_shared<Entry>();
        entry->id = id;
        entry->owned = owned;
        entry->owner = owner;
        entry->call = std::move(listener);
        listeners_.push_back(std::move(entry));
        return id;
    }
    void DropDead() const {
        std::erase_if(listeners_, [](const std::shared_ptr<Entry>& e) { return !e->Live(); });
    }
    void CopyFrom(const Event& other) {
        RemoveAllListeners();
        for (auto& e : other.listeners_)
            if (e->Live()) listeners_.push_back(std::make_shared<Entry>(*e));
        nextId_ = other.nextId_;
    }

    mutable std::vector<std::shared_ptr<Entry>> listeners_;
    int nextId_ = 1;
};

}  // namespace engine
