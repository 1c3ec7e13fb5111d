/*
 * Command objects are pooled: OnSpawned fills in one move, Execute plays it, Undo reverses it on
 * the same card and piles, and OnDespawned drops the pointers. Cards and piles are borrowed, not
 * owned.
 */
#pragma once
// Moves a card, with the cards lying on it, from one pile to another, and scores the move.
#include "games/cards_blocks/solitaire/CommandPool.h"
#include "games/cards_blocks/solitaire/ICommand.h"

class Card;
class IAudioService;
class Pile;
class PointsService;
struct GameConfig;

class MoveCardCommand : public PooledCommand<MoveCardCommand> {
public:
    MoveCardCommand(IAudioService& audioService, const GameConfig& config, PointsService& pointsService)
        : _audioService(audioService), _config(config), _pointsService(pointsService) {}

    class Factory : public CommandFactory<MoveCardCommand> {
    public:
        static constexpr size_t kMadeInAdvance = 256;
        Factory(IAudioService& audioService, const GameConfig& config, PointsService& points)
            : CommandFactory(kMadeInAdvance, audioService, config, points) {}
    };

    void OnSpawned(Card* card, Pile* source, Pile* target, CommandPool<MoveCardCommand>* pool);
    void OnDespawned();
    void Execute(bool isEndDrag) override;
    void Undo() override;

private:
    int MovePoints() const;

    // Held by reference and kept across reuse, so these three must outlive the command.
    IAudioService& _audioService;
    const GameConfig& _config;
    PointsService& _pointsService;
    Card* _card = nullptr;
    Pile* _source = nullptr;
    Pile* _target = nullptr;
    // Tells Undo whether Execute turned a card over; one that was face up already must stay so.
    bool _wasTopCardFlipped = false;
};
