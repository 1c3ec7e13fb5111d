#pragma once
// The undo stack, the move counter and the score.
#include <algorithm>
#include <vector>

#include "games/cards_blocks/solitaire/ICommand.h"
#include "games/cards_blocks/solitaire/Reactive.h"

class CommandService {
public:
    ReactiveProperty<bool> CanUndo{false};

    void Add(ICommand* command);
    void Undo();
    // Hands every dropped command back to its pool: nothing else owns them.
    void Reset();
    size_t Count() const { return commands_.size(); }

private:
    std::vector<ICommand*> commands_;
};

class MovesService {
public:
    ReactiveProperty<int> Moves{0};
    void Increment() { Moves = Moves.Value() + 1; }
    void Reset() { Moves = 0; }
};

class PointsService {
public:
    ReactiveProperty<int> Points{0};
    void Set(int value) { Points = value; }
    void Add(int value) { Points = std::max(0, Points.Value() + value); }
    void Reset() { Set(0); }
};
