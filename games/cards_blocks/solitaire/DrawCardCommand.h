/*
 * Keeps its two services for life but the piles and drawn cards only from OnSpawned to
 * OnDespawned, so that one object can serve many draws.
 */
#pragma once
// Draws one card (three in draw-three mode) from the stock onto the waste.
#include <vector>

#include "games/cards_blocks/solitaire/CommandPool.h"
#include "games/cards_blocks/solitaire/ICommand.h"

class Card;
class IAudioService;
class Options;
class Pile;

class DrawCardCommand : public PooledCommand<DrawCardCommand> {
public:
    DrawCardCommand(IAudioService& audioService, Options& options)
        : _audioService(audioService), _options(options) {
        // Three is the most one draw takes, and clearing a vector keeps its capacity, so a reused
        // command need not allocate again.
        _cards.reserve(3);
    }

    class Factory : public CommandFactory<DrawCardCommand> {
    public:
        static constexpr size_t kMadeInAdvance = 256;
        Factory(IAudioService& audioService, Options& options)
            : CommandFactory(kMadeInAdvance, audioService, options) {}
    };

    void OnSpawned(Pile* stock, Pile* waste, CommandPool<DrawCardCommand>* pool);
    void OnDespawned();
    void Execute(bool isEndDrag) override;
    void Undo() override;

private:
    IAudioService& _audioService;
    Options& _options;
    Pile* _stock = nullptr;
    Pile* _waste = nullptr;
    std::vector<Card*> _cards;
};
