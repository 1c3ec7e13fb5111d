#pragma once
// An SDK event as the game registers on it: every registration is a handler of its own and runs at
// every raise, so a handler registered twice runs twice.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent& operator+=(Handler handler) {
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void Raise(Args... args) const {
        auto snapshot = handlers_;  // a handler may register more; they run from the next raise
        for (auto& handler : snapshot)
            if (handler) handler(args...);
    }
    size_t HandlerCount() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace platform
