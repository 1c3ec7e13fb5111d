/*
 * Moves the waste card by card onto the stock, and back again on undo. OnSpawned supplies the
 * piles, Execute moves the cards and saves the points, and Undo needs both.
 */
#include "games/cards_blocks/solitaire/RefillStockCommand.h"

#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/CommandService.h"
#include "games/cards_blocks/solitaire/GameConfig.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/Options.h"
#include "games/cards_blocks/solitaire/Pile.h"

void RefillStockCommand::OnSpawned(Pile* stock, Pile* waste, CommandPool<RefillStockCommand>* pool) {
    _stock = stock;
    _waste = waste;
    _pool = pool;
    _points = 0;
}

void RefillStockCommand::OnDespawned() {
    _stock = nullptr;
    _waste = nullptr;
    _pool = nullptr;
}

void RefillStockCommand::Execute(bool /*isEndDrag*/) {
    // The loop ends only if AddCard takes the card out of its old pile. With A, B, C and C on top,
    // the stock becomes C, B, A with A on top.
    while (_waste->HasCards()) {
        Card* card = _waste->TopCard();
        card->Flip();
        _stock->AddCard(card);
    }
    if (!_options.DrawThree) {
        // Saved before the change, so Undo can put back the exact total.
        _points = _pointsService.Points;
        _pointsService.Add(_config.PointsRecycleWaste);
    }
    _audioService.PlaySfx(Audio::SfxDraw, 0.5f);
}

void RefillStockCommand::Undo() {
    while (_stock->HasCards()) {
        Card* card = _stock->TopCard();
        card->Flip();
        _waste->AddCard(card);
    }
    if (!_options.DrawThree) _pointsService.Set(_points);
    _audioService.PlaySfx(Audio::SfxDraw, 0.5f);
}
