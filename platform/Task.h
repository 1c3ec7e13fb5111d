#pragma once
// An asynchronous SDK call as the game sees it: pending, then completed, faulted or canceled once,
// with a result. Continuations run on the main thread (the SDK finishes its tasks from the
// MainThreadQueue); one added after the end runs at once.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class TaskStatus { Pending, Completed, Faulted, Canceled };

template <class T = std::monostate>
class Task {
public:
    Task() : state_(std::make_shared<State>()) {}

    TaskStatus Status() const { return state_->status; }
    bool IsCompleted() const { return state_->status != TaskStatus::Pending; }
    bool IsFaulted() const { return state_->status == TaskStatus::Faulted; }
    bool IsCanceled() const { return state_->status == TaskStatus::Canceled; }
    const T& Result() const { return state_->result; }
    const std::string& Error() const { return state_->error; }

    void ContinueWith(std::function<void(const Task&)> continuation) const {
        if (IsCompleted()) {
            continuation(*this);
            return;
        }
        state_->continuations.push_back(std::move(continuation));
    }

    // The SDK's side. A task ends once; later calls are ignored.
    void Finish(TaskStatus status, T result = {}, std::string error = {}) const {
        if (IsCompleted() || status == TaskStatus::Pending) return;
        state_->status = status;
        state_->result = std::move(result);
        state_->error = std::move(error);
        auto continuations = std::move(state_->continuations);
        for (auto& continuation : continuations) continuation(*this);
    }

private:
    struct State {
        TaskStatus status = TaskStatus::Pending;
        T result{};
        std::string error;
        std::vector<std::function<void(const Task&)>> continuations;
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
