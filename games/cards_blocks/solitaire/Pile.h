#pragma once
// One of the 13 piles: its cards bottom to top, which card it takes, where each of its cards sits and
// how many of them stay drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Card;

class Pile {
public:
    enum class PileType : int32_t { Stock = 0, Waste = 1, Foundation = 2, Tableau = 3 };
    enum class CardArrangement : int32_t { Stack = 0, Waterfall = 1, TopThree = 2 };

    static constexpr float Depth = 0.005f;
    static constexpr float VertFaceUp = 0.5f;
    static constexpr float VertFaceDown = 0.23f;
    static constexpr float Horizontal = 0.3f;
    static float OffsetDepth() { return Depth; }
    static float OffsetVertFaceUp() { return VertFaceUp; }
    static float OffsetVertFaceDown() { return VertFaceDown; }
    static float OffsetHorizontal() { return Horizontal; }

    PileType Type = PileType::Stock;
    CardArrangement Arrangement = CardArrangement::Stack;
    engine::Vector3 Position{};
    std::vector<Card*> Cards;  // index 0 is the bottom; not owned

    void Init(PileType type, CardArrangement arrangement, engine::Vector3 position);
    void Reset() { Cards.clear(); }

    bool HasCards() const { return !Cards.empty(); }
    Card* TopCard() const { return Cards.empty() ? nullptr : Cards.back(); }
    Card* BottomCard() const { return Cards.empty() ? nullptr : Cards.front(); }
    bool IsStock() const { return Type == PileType::Stock; }
    bool IsWaste() const { return Type == PileType::Waste; }
    bool IsFoundation() const { return Type == PileType::Foundation; }
    bool IsTableau() const { return Type == PileType::Tableau; }

    bool CanAddCard(const Card* card) const;
    bool CanAddOneCard(const Card* card) const;
    void AddCard(Card* card);
    void RemoveCard(Card* card);
    void AddCards(const std::vector<Card*>* cards);
    void RemoveCards(const std::vector<Card*>* cards);
    void AddCards(const std::vector<Card*>& cards) { AddCards(&cards); }
    void RemoveCards(const std::vector<Card*>& cards) { RemoveCards(&cards); }
    // The card and every card above it, bottom to top, in a list this pile reuses; empty when the card
    // is not here.
    const std::vector<Card*>& SplitAt(const Card* card);

    engine::Vector3 CalculateCardPosition(int index, int count, const Card* prevCard) const;
    void UpdateCardPosition(Card* card);
    void UpdatePosition(engine::Vector3 position);
    int IndexOf(const Card* card) const;
    std::string ToString() const;

private:
    bool FoundationTakes(const Card* card) const;
    // The cards lying on this card rise one by one in its suit.
    static bool RisesInItsSuit(const Card* card);
    void UpdateCardPositionAt(int index);
    void SetShown(int index, bool shown);

    std::vector<Card*> _splitCards;
};

const char* PileTypeName(Pile::PileType type);
