/*
 * Declares a pooled command that can be undone, and the factory that makes it. The services arrive
 * once through the constructor, while the piles arrive with OnSpawned and are dropped by
 * OnDespawned, so one object can serve many recycles.
 */
#pragma once
// Turns the waste over into the stock, so it is drawn again in the same sequence.
#include "games/cards_blocks/solitaire/CommandPool.h"
#include "games/cards_blocks/solitaire/ICommand.h"

class IAudioService;
class Options;
class Pile;
class PointsService;
struct GameConfig;

class RefillStockCommand : public PooledCommand<RefillStockCommand> {
public:
    RefillStockCommand(IAudioService& audioService, const GameConfig& config, Options& options,
                       PointsService& pointsService)
        : _audioService(audioService), _config(config), _options(options), _pointsService(pointsService) {}

    // Passes references on to the commands, so the four services must outlive them.
    class Factory : public CommandFactory<RefillStockCommand> {
    public:
        static constexpr size_t kMadeInAdvance = 16;
        Factory(IAudioService& audioService, const GameConfig& config, Options& options,
                PointsService& points)
            : CommandFactory(kMadeInAdvance, audioService, config, options, points) {}
    };

    void OnSpawned(Pile* stock, Pile* waste, CommandPool<RefillStockCommand>* pool);
    void OnDespawned();
    void Execute(bool isEndDrag) override;
    void Undo() override;

private:
    IAudioService& _audioService;
    const GameConfig& _config;
    Options& _options;
    PointsService& _pointsService;
    Pile* _stock = nullptr;
    Pile* _waste = nullptr;
    // The total from before Execute's change; Undo reads it only when draw three is off.
    int _points = 0;
};
