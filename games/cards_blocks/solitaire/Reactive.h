#pragma once
// The few reactive pieces the solitaire's models need: a subscription that can be ended, an owner that
// ends all of its own, a value whose subscribers get the current value at once, commands whose
// executability follows a condition, and a list that tells its count.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "games/cards_blocks/solitaire/SolitaireEvent.h"

// A subscription. Copies share it; ending it twice, or after the source is gone, does nothing.
class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> end)
        : end_(std::make_shared<std::function<void()>>(std::move(end))) {}
    void Dispose() const {
        if (!end_ || !*end_) return;
        auto end = std::exchange(*end_, nullptr);
        end();
    }

private:
    std::shared_ptr<std::function<void()>> end_;
};

class CompositeDisposable {
public:
    void Add(Disposable item) { items_.push_back(std::move(item)); }
    void Dispose() {
        auto items = std::exchange(items_, {});
        for (const Disposable& item : items) item.Dispose();
    }
    size_t Count() const { return items_.size(); }

private:
    std::vector<Disposable> items_;
};

// Owns subscriptions; they end with it.
class DisposableEntity {
public:
    DisposableEntity() = default;
    DisposableEntity(const DisposableEntity&) = delete;
    DisposableEntity& operator=(const DisposableEntity&) = delete;
    virtual ~DisposableEntity() { Dispose(); }

    void AddDisposable(Disposable item) { _disposables.Add(std::move(item)); }
    void Dispose() { _disposables.Dispose(); }

protected:
    CompositeDisposable _disposables;
};

namespace DisposableExtensions {
inline Disposable AddTo(Disposable disposable, DisposableEntity& entity) {
    entity.AddDisposable(disposable);
    return disposable;
}
}  // namespace DisposableExtensions

namespace reactive_detail {
// A listener on an event that may go before the subscription does.
template <class Event, class Listener>
Disposable Listen(const std::shared_ptr<Event>& event, Listener&& listener) {
    const int id = ListenTo(*event, std::forward<Listener>(listener));
    std::weak_ptr<Event> weak = event;
    return Disposable([weak, id] {
        if (auto live = weak.lock()) StopListening(*live, id);
    });
}
}  // namespace reactive_detail

// A value that tells its subscribers when it changes; setting the value it already holds tells nobody.
template <class T>
class ReactiveProperty {
public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return value_; }
    operator const T&() const { return value_; }
    void SetValue(T value) {
        if (value == value_) return;
        T previous = std::exchange(value_, std::move(value));
        changed_->Invoke(previous, value_);
    }
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    // The current value at once, then every new one.
    Disposable Subscribe(std::function<void(const T&)> onValue) {
        onValue(value_);
        return reactive_detail::Listen(changed_, [onValue](const T&, const T& current) { onValue(current); });
    }
    // Every change as (previous, current).
    Disposable SubscribePairwise(std::function<void(const T&, const T&)> onChange) {
        return reactive_detail::Listen(changed_, std::move(onChange));
    }

private:
    T value_{};
    std::shared_ptr<SolitaireEvent<const T&, const T&>> changed_ =
        std::make_shared<SolitaireEvent<const T&, const T&>>();
};

// A command whose executability follows a condition; Execute does nothing while it is not executable.
class ReactiveCommand {
public:
    ReactiveProperty<bool> CanExecute{true};

    Disposable Subscribe(std::function<void()> action) {
        return reactive_detail::Listen(executed_, std::move(action));
    }
    bool Execute() {
        if (!CanExecute.Value()) return false;
        executed_->Invoke();
        return true;
    }

    // CanExecute := condition(), now and whenever one of the sources changes; the subscriptions belong
    // to `owner`.
    template <class... Sources>
    void Follow(DisposableEntity& owner, std::function<bool()> condition, Sources&... sources) {
        (DisposableExtensions::AddTo(sources.SubscribePairwise([this, condition](const auto&, const auto&) {
             CanExecute = condition();
         }),
                                     owner),
         ...);
        CanExecute = condition();
    }

private:
    std::shared_ptr<SolitaireEvent<>> executed_ = std::make_shared<SolitaireEvent<>>();
};

// A command that runs a routine and is not executable until the routine has ended (or was stopped).
class AsyncReactiveCommand {
public:
    using Starter = std::function<void(engine::Routine)>;
    ReactiveProperty<bool> CanExecute{true};

    // `start` runs a routine on the owner that the scene gives the models.
    explicit AsyncReactiveCommand(Starter start) : start_(std::move(start)) {}
    ~AsyncReactiveCommand() { *alive_ = false; }

    void Subscribe(std::function<engine::Routine()> task) { task_ = std::move(task); }
    bool IsRunning() const { return running_; }

    bool Execute() {
        if (!CanExecute.Value() || !task_ || !start_) return false;
        running_ = true;
        Refresh();
        start_(Run(task_(), this, alive_));
        return true;
    }

    template <class... Sources>
    void Follow(DisposableEntity& owner, std::function<bool()> condition, Sources&... sources) {
        condition_ = std::move(condition);
        (DisposableExtensions::AddTo(
             sources.SubscribePairwise([this](const auto&, const auto&) { Refresh(); }), owner),
         ...);
        Refresh();
    }

private:
    // Clears the running flag however the routine ends: finished, or destroyed unrun with its owner.
    struct RunningGuard {
        AsyncReactiveCommand* command;
        std::shared_ptr<bool> alive;
        ~RunningGuard() {
            if (!*alive) return;
            command->running_ = false;
            command->Refresh();
        }
    };
    static engine::Routine Run(engine::Routine task, AsyncReactiveCommand* command,
                               std::shared_ptr<bool> alive) {
        RunningGuard guard{command, std::move(alive)};
        co_await task;
    }
    void Refresh() { CanExecute = !running_ && (!condition_ || condition_()); }

    Starter start_;
    std::function<engine::Routine()> task_;
    std::function<bool()> condition_;
    bool running_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// An ordered list that tells its count.
template <class T>
class ReactiveCollection {
public:
    ReactiveProperty<int> Count{0};

    const std::vector<T>& Items() const { return items_; }
    const T& operator[](size_t index) const { return items_[index]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Add(T item) {
        items_.push_back(std::move(item));
        Count = static_cast<int>(items_.size());
    }
    void Clear() {
        items_.clear();
        Count = 0;
    }

private:
    std::vector<T> items_;
};

// A state value that views show or hide with.
template <class T>
class StateModel : public DisposableEntity {
public:
    explicit StateModel(T initial) : State(initial) {}
    ReactiveProperty<T> State;
};
