#pragma once
// A pool of commands made in advance; when it runs empty it makes as many again as it holds.
#include <functional>
#include <memory>
#include <vector>

#include "games/cards_blocks/solitaire/ICommand.h"

template <class Command>
class CommandPool {
public:
    template <class... Services>
    explicit CommandPool(size_t initialSize, Services&... services)
        : make_([&services...] { return std::make_unique<Command>(services...); }) {
        Grow(initialSize);
    }

    Command* Take() {
        if (idle_.empty()) Grow(all_.empty() ? 1 : all_.size());
        Command* command = idle_.back();
        idle_.pop_back();
        return command;
    }
    void Return(Command* command) {
        command->OnDespawned();
        idle_.push_back(command);
    }
    size_t Size() const { return all_.size(); }
    size_t IdleCount() const { return idle_.size(); }

private:
    void Grow(size_t count) {
        for (size_t i = 0; i < count; ++i) {
            all_.push_back(make_());
            idle_.push_back(all_.back().get());
        }
    }

    std::function<std::unique_ptr<Command>()> make_;
    std::vector<std::unique_ptr<Command>> all_;
    std::vector<Command*> idle_;
};

// Takes a command from its pool and gives it the arguments of this use.
template <class Command>
class CommandFactory {
public:
    template <class... Services>
    explicit CommandFactory(size_t madeInAdvance, Services&... services)
        : pool_(madeInAdvance, services...) {}

    template <class... Args>
    Command* Create(Args... args) {
        Command* command = pool_.Take();
        command->OnSpawned(args..., &pool_);
        return command;
    }
    const CommandPool<Command>& Pool() const { return pool_; }

private:
    CommandPool<Command> pool_;
};

// A command that goes back to the pool it came from when disposed.
template <class Command>
class PooledCommand : public ICommand {
public:
    void Dispose() override {
        if (CommandPool<Command>* pool = _pool) pool->Return(static_cast<Command*>(this));
    }

protected:
    CommandPool<Command>* _pool = nullptr;
};
