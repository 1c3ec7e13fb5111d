/*
 * Turns cards over from the stock onto the waste and remembers them in the order drawn, so that
 * Undo can return them last one first. OnSpawned must set both piles before Execute runs.
 */
#include "games/cards_blocks/solitaire/DrawCardCommand.h"

#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/Options.h"
#include "games/cards_blocks/solitaire/Pile.h"

void DrawCardCommand::OnSpawned(Pile* stock, Pile* waste, CommandPool<DrawCardCommand>* pool) {
    _stock = stock;
    _waste = waste;
    _pool = pool;
    _cards.clear();
}

void DrawCardCommand::OnDespawned() {
    _stock = nullptr;
    _waste = nullptr;
    _pool = nullptr;
    _cards.clear();
}

void DrawCardCommand::Execute(bool /*isEndDrag*/) {
    const int count = _options.DrawThree ? 3 : 1;
    // The stock may run out first: with two cards left, draw-three moves two.
    for (int i = 0; i < count && _stock->HasCards(); ++i) {
        Card* card = _stock->TopCard();
        card->Flip();
        _waste->AddCard(card);
        _cards.push_back(card);
    }
    _audioService.PlaySfx(Audio::SfxDraw, 0.5f);
}

void DrawCardCommand::Undo() {
    while (!_cards.empty()) {
        Card* card = _cards.back();
        card->Flip();
        _stock->AddCard(card);
        _cards.pop_back();
    }
    _audioService.PlaySfx(Audio::SfxDraw, 0.5f);
}
