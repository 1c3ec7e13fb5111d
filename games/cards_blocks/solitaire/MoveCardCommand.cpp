/*
 * Plays one move and takes it back. Execute moves the cards, scores the move, then turns over a
 * face-down card left on top of a tableau source for extra points. Undo works in the reverse order
 * and subtracts the same points, so it needs both piles as Execute left them.
 */
#include "games/cards_blocks/solitaire/MoveCardCommand.h"

#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/CommandService.h"
#include "games/cards_blocks/solitaire/GameConfig.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/Pile.h"

void MoveCardCommand::OnSpawned(Card* card, Pile* source, Pile* target, CommandPool<MoveCardCommand>* pool) {
    _card = card;
    _source = source;
    _target = target;
    _pool = pool;
    // A reused command may still hold true from its last move, and Undo would then turn over a
    // card this move never flipped.
    _wasTopCardFlipped = false;
}

void MoveCardCommand::OnDespawned() {
    _card = nullptr;
    _source = nullptr;
    _target = nullptr;
    _pool = nullptr;
}

int MoveCardCommand::MovePoints() const {
    using Type = Pile::PileType;
    const Type from = _source->Type, to = _target->Type;
    if (from == Type::Waste && to == Type::Tableau) return _config.PointsWasteToTableau;
    if (from == Type::Waste && to == Type::Foundation) return _config.PointsWasteToFoundation;
    if (from == Type::Tableau && to == Type::Foundation) return _config.PointsTableauToFoundation;
    if (from == Type::Foundation && to == Type::Tableau) return _config.PointsFoundationToTableau;
    return 0;
}

void MoveCardCommand::Execute(bool isEndDrag) {
    if (_card == _source->TopCard()) {
        _target->AddCard(_card);
        _card->isMoveEndDrag = isEndDrag;
    } else {
        // The list belongs to the source pile and stays valid through the move, since nothing here
        // splits that pile again.
        const std::vector<Card*>& run = _source->SplitAt(_card);
        _source->RemoveCards(run);
        _target->AddCards(run);
        for (Card* card : run) card->isMoveEndDrag = isEndDrag;
    }
    _pointsService.Add(MovePoints());

    Card* uncovered = _source->TopCard();
    if (_source->IsTableau() && uncovered && !uncovered->IsFaceUp) {
        uncovered->Flip();
        _wasTopCardFlipped = true;
        _pointsService.Add(_config.PointsTurnOverTableauCard);
    }
    _audioService.PlaySfx(Audio::SfxDraw, 0.5f);
}

void MoveCardCommand::Undo() {
    // This must come before the cards return: until then the flipped card is the source's top, and
    // its face decides whether the next card lies 0.23 or 0.5 below it.
    Card* uncovered = _source->TopCard();
    if (_source->IsTableau() && _wasTopCardFlipped && uncovered && uncovered->IsFaceUp) {
        uncovered->Flip();
        _pointsService.Add(-_config.PointsTurnOverTableauCard);
    }
    _pointsService.Add(-MovePoints());

    if (_card == _target->TopCard()) {
        _source->AddCard(_card);
    } else {
        const std::vector<Card*>& run = _target->SplitAt(_card);
        _target->RemoveCards(run);
        _source->AddCards(run);
    }
    _audioService.PlaySfx(Audio::SfxDraw, 0.5f);
}
