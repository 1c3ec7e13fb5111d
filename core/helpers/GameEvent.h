#pragma once
// A multicast event: listeners subscribe with a callback and get an id to unsubscribe with.
// Raising with no listeners does nothing. A listener may subscribe or unsubscribe while it is raised;
// the change applies from the next raise.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class GameEvent {
public:
    using Listener = std::function<void(Args...)>;

    int Subscribe(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    bool HasListeners() const { return !listeners_.empty(); }
    void Invoke(Args... args) const {
        auto snapshot = listeners_;  // listeners may change the list while it runs
        for (auto& entry : snapshot) entry.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};
