/*
 * Keeps a pile's card list, each card's pile pointer and its place on the table in step. AddCard
 * and RemoveCard do the work and the plural forms loop over them; they check no rules, which is
 * left to CanAddCard and CanAddOneCard. A change touches only the few cards near the top, relying
 * on the lower ones having been placed already.
 */
#include "games/cards_blocks/solitaire/Pile.h"

#include <algorithm>
#include <cmath>

#include "games/cards_blocks/solitaire/Card.h"

void Pile::Init(PileType type, CardArrangement arrangement, engine::Vector3 position) {
    Type = type;
    Arrangement = arrangement;
    Position = position;
}

// Callers must rule out a null card first. An empty foundation starts with an Ace; after that a
// top of value 5 takes only value 6 of its suit.
bool Pile::FoundationTakes(const Card* card) const {
    const Card* top = TopCard();
    if (!top) return card->Type == Card::Types::Ace;
    return top->Suit == card->Suit && static_cast<int>(top->Type) + 1 == static_cast<int>(card->Type);
}

// Compares neighbours from this card upward, so a card with nothing on it passes. Values 1, 2, 3
// in one suit pass; 1, 3 fails on the step, and another suit fails at once.
bool Pile::RisesInItsSuit(const Card* card) {
    if (!card->Pile) return true;
    const std::vector<Card*>& cards = card->Pile->Cards;
    const auto at = std::find(cards.begin(), cards.end(), card);
    for (auto below = at, above = at + 1; at != cards.end() && above != cards.end(); ++below, ++above) {
        if ((*above)->Suit != card->Suit ||
            static_cast<int>((*above)->Type) != static_cast<int>((*below)->Type) + 1)
            return false;
    }
    return true;
}

bool Pile::CanAddCard(const Card* card) const {
    if (!card) return false;
    switch (Type) {
        case PileType::Tableau: {
            const Card* top = TopCard();
            if (!top) return card->Type == Card::Types::King;
            return static_cast<int>(top->Type) == static_cast<int>(card->Type) + 1 &&
                   top->IsRed() != card->IsRed();
        }
        case PileType::Foundation:
            // An Ace goes on an empty foundation even with cards lying on it in its own pile (moved from
            // one foundation to another), but only when they rise in its suit: a run from a tableau may
            // carry another suit, which would leave a foundation of two suits.
            if (!HasCards()) return card->Type == Card::Types::Ace && RisesInItsSuit(card);
            return FoundationTakes(card) && card->IsOnTop();
        default:
            return false;
    }
}

// Unlike CanAddCard, this ignores what lies on the card, so the answer is for that card alone.
bool Pile::CanAddOneCard(const Card* card) const {
    return card && IsFoundation() && FoundationTakes(card);
}

void Pile::AddCard(Card* card) {
    if (!card) return;
    // Leaving the old pile first keeps a card in one pile at a time; RemoveCard also clears the
    // pointer set next.
    if (card->Pile) card->Pile->RemoveCard(card);
    card->Pile = this;
    Cards.push_back(card);
    const int count = static_cast<int>(Cards.size());
    card->Order = count - 1;

    // From the fourth card on the fan slides: of 5 cards, indexes 2, 3 and 4 get steps 0, 1 and 2,
    // and the lower ones are on the anchor already.
    if (Arrangement == CardArrangement::TopThree && count >= 4) {
        for (int index = count - 3; index < count; ++index) UpdateCardPositionAt(index);
    } else {
        UpdateCardPositionAt(count - 1);
    }

    // Seven fanned cards hide index 0 and leave six drawn; a stack of three hides index 0 and
    // leaves two.
    if (Arrangement == CardArrangement::TopThree && count >= 7) SetShown(count - 7, false);
    if (Arrangement == CardArrangement::Stack && count >= 3) SetShown(count - 3, false);
}

void Pile::RemoveCard(Card* card) {
    if (!card) return;
    const auto found = std::find(Cards.begin(), Cards.end(), card);
    if (found == Cards.end()) return;
    Cards.erase(found);
    card->Pile = nullptr;
    const int count = static_cast<int>(Cards.size());

    if (Arrangement == CardArrangement::TopThree && count >= 3) {
        // When the top of 6 fanned cards goes, index 4 moves to step 2 and index 3 to step 1;
        // index 2 is on the anchor already.
        UpdateCardPositionAt(count - 1);
        UpdateCardPositionAt(count - 2);
    }
    // Each re-shows the lowest card that must be seen now: a fanned pile the first of its three fanned
    // cards (every card under it lies beneath it on the anchor), a stack the card under its top one.
    if (Arrangement == CardArrangement::TopThree && count >= 3) SetShown(count - 3, true);
    if (Arrangement == CardArrangement::Stack && count >= 2) SetShown(count - 2, true);
}

void Pile::AddCards(const std::vector<Card*>* cards) {
    if (!cards) return;
    for (Card* card : *cards) AddCard(card);
}

void Pile::RemoveCards(const std::vector<Card*>* cards) {
    if (!cards) return;
    for (Card* card : *cards) RemoveCard(card);
}

// The list is a copy, so RemoveCards can walk it while Cards shrinks, but the next call on this
// pile overwrites it.
const std::vector<Card*>& Pile::SplitAt(const Card* card) {
    _splitCards.clear();
    const int index = IndexOf(card);
    if (index >= 0) _splitCards.assign(Cards.begin() + index, Cards.end());
    return _splitCards;
}

int Pile::IndexOf(const Card* card) const {
    const auto found = std::find(Cards.begin(), Cards.end(), card);
    return found == Cards.end() ? -1 : static_cast<int>(found - Cards.begin());
}

engine::Vector3 Pile::CalculateCardPosition(int index, int count, const Card* prevCard) const {
    const float depth = static_cast<float>(index + 1) * Depth;
    switch (Arrangement) {
        case CardArrangement::Stack:
            return {Position.x, Position.y, Position.z - depth};
        case CardArrangement::Waterfall: {
            // Drops add up through the card below: on two face-down cards and then a face-up one,
            // four cards lie at 0, 0.23, 0.46 and 0.96.
            float below = 0;
            if (prevCard) {
                below = std::fabs(prevCard->Position.Value().y - Position.y) +
                        (prevCard->IsFaceUp ? VertFaceUp : VertFaceDown);
            }
            return {Position.x, Position.y - below, Position.z - depth};
        }
        case CardArrangement::TopThree: {
            int fan = index;
            if (count >= 4) fan = index >= count - 2 ? index - count + 3 : 0;
            return {Position.x + Horizontal * static_cast<float>(fan), Position.y, Position.z - depth};
        }
    }
    return {};
}

void Pile::UpdateCardPositionAt(int index) {
    const int count = static_cast<int>(Cards.size());
    if (index < 0 || index >= count) return;
    Cards[index]->Position = CalculateCardPosition(index, count, index > 0 ? Cards[index - 1] : nullptr);
}

void Pile::UpdateCardPosition(Card* card) {
    UpdateCardPositionAt(IndexOf(card));
}

void Pile::UpdatePosition(engine::Vector3 position) {
    Position = position;
    // Goes bottom to top because a waterfall card reads the position just given to the one below
    // it.
    for (int index = 0; index < static_cast<int>(Cards.size()); ++index) UpdateCardPositionAt(index);
}

// The index is not checked here; the callers' count tests keep it in range.
void Pile::SetShown(int index, bool shown) {
    Card* card = Cards[index];
    card->IsVisible = shown;
    card->IsInteractable = shown;
}

std::string Pile::ToString() const {
    return PileTypeName(Type);
}

const char* PileTypeName(Pile::PileType type) {
    switch (type) {
        case Pile::PileType::Stock:
            return "Stock";
        case Pile::PileType::Waste:
            return "Waste";
        case Pile::PileType::Foundation:
            return "Foundation";
        case Pile::PileType::Tableau:
            return "Tableau";
    }
    return "?";
}
