/*
 * Searches the piles for legal moves and picks one to suggest. The piles themselves decide whether
 * a card fits; this code sets the order of the search and filters out moves that gain nothing.
 * GetHint tries moves that help a foundation, then moves between columns, then the waste, then a
 * draw, and stops at the first success, so the order of the loops is the priority.
 */
#include "games/cards_blocks/solitaire/HintService.h"

#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/IAudioService.h"
#include "games/cards_blocks/solitaire/Pile.h"

// The first pile that accepts the card wins, so list order breaks ties, for example between
// several empty piles.
Pile* HintService::CheckPilesForMove(const std::vector<Pile*>& piles, const Card* card) const {
    for (Pile* pile : piles)
        if (pile->CanAddCard(card)) return pile;
    return nullptr;
}

// Foundations are tried before tableaus. A null card has no move, which lets callers pass an empty
// pile's top card.
Pile* HintService::FindValidMove(const Card* card, bool isCheckOnlyPileFoundations) const {
    if (!card) return nullptr;
    if (Pile* foundation = CheckPilesForMove(_game.PileFoundations, card)) return foundation;
    if (isCheckOnlyPileFoundations) return nullptr;
    return CheckPilesForMove(_game.PileTableaus, card);
}

bool HintService::CheckPilesForMoveOneCard(const Card* card) const {
    for (const Pile* pile : _game.PileFoundations)
        if (pile->CanAddOneCard(card)) return true;
    return false;
}

// Clears the hint on entry, so a false result always leaves it empty. The index must be the card's
// position in its own pile.
bool HintService::TryGenerateMoveHintPileToFoundations(Card* card, std::optional<Hint>& hint,
                                                       int indexCard) const {
    hint.reset();
    if (Pile* foundation = FindValidMove(card, true)) {
        hint = Hint{card, foundation};
        return true;
    }
    // The first card of a column has nothing under it to free, and this return also keeps the
    // index below from going negative.
    if (indexCard == 0) return false;
    Pile* target = FindValidMove(card, false);
    const Card* below = card->Pile->Cards[indexCard - 1];
    // Moving the run away frees the card under it for a foundation.
    if (target && below->IsFaceUp && CheckPilesForMoveOneCard(below)) {
        hint = Hint{card, target};
        return true;
    }
    return false;
}

bool HintService::TryGenerateMoveHintPileNotFoudation(Card* card, std::optional<Hint>& hint,
                                                      int indexCard) const {
    hint.reset();
    Pile* target = FindValidMove(card, false);
    if (!target) return false;
    if (indexCard > 0) {
        // A face-up card beneath means the move would split a run without turning anything over; a
        // face-down one means the move uncovers it.
        if (card->Pile->Cards[indexCard - 1]->IsFaceUp) return false;
    } else {
        // The whole column: a King has nowhere better to be, and with most columns empty or King-based
        // the move only shuffles columns around.
        if (card->Type == Card::Types::King || WholeColumnsAreBlocked()) return false;
    }
    hint = Hint{card, target};
    return true;
}

bool HintService::TryGenerateMoveHintPileWaste(Card* card, std::optional<Hint>& hint) const {
    hint.reset();
    if (!card) return false;
    if (Pile* target = FindValidMove(card, false)) {
        hint = Hint{card, target};
        return true;
    }
    return false;
}

// With three empty columns and one whose bottom card is a face-up King the count reaches 4 and
// whole-column moves are no longer suggested.
bool HintService::WholeColumnsAreBlocked() const {
    int blocked = 0;
    for (const Pile* tableau : _game.PileTableaus) {
        const Card* bottom = tableau->BottomCard();
        if (!bottom || (bottom->IsFaceUp && bottom->Type == Card::Types::King)) ++blocked;
    }
    return blocked >= 4;
}

std::optional<Hint> HintService::GetHint() {
    std::optional<Hint> hint;
    for (Pile* tableau : _game.PileTableaus) {
        for (int index = 0; index < static_cast<int>(tableau->Cards.size()); ++index) {
            Card* card = tableau->Cards[index];
            if (card->IsMoveable() && TryGenerateMoveHintPileToFoundations(card, hint, index)) return hint;
        }
    }
    // Columns whose bottom card cannot move yet come first, since they still have cards to
    // uncover; the second pass takes the columns whose bottom card can move.
    for (int phase = 0; phase < 2; ++phase) {
        const bool wholeColumns = phase == 1;
        for (Pile* tableau : _game.PileTableaus) {
            const Card* bottom = tableau->BottomCard();
            if (!bottom || bottom->IsMoveable() != wholeColumns) continue;
            for (int index = 0; index < static_cast<int>(tableau->Cards.size()); ++index) {
                Card* card = tableau->Cards[index];
                if (card->IsMoveable() && TryGenerateMoveHintPileNotFoudation(card, hint, index)) return hint;
            }
        }
    }
    if (_game.PileWaste->HasCards() && TryGenerateMoveHintPileWaste(_game.PileWaste->TopCard(), hint))
        return hint;
    Card* stockTop = _game.PileStock->TopCard();
    // A draw is suggested only when the stock's top card is ready for it; otherwise the search
    // falls through to the refill case.
    if (stockTop && stockTop->IsDrawable()) return Hint{stockTop, _game.PileWaste};
    // With the stock empty and cards in the waste, the refill marker and sound are the hint, and
    // the result is still empty because no card is to be moved.
    if (!_game.PileStock->HasCards() && _game.PileWaste->HasCards()) {
        if (engine::GameObject* refillHint = _game.ObjHintStock.get()) refillHint->SetActive(true);
        if (IAudioService* audio = _game.audioService()) audio->PlaySfx(Audio::SfxScan, 0.5f);
    }
    return std::nullopt;
}
