#pragma once
// The hand-made deals of a beginner's first matches, with the operations that build and check them.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "games/cards_blocks/solitaire/Card.h"

struct CardData {
    Card::Suits suit = Card::Suits::Spade;
    Card::Types type = Card::Types::Ace;
    int Order = -1;  // the card's slot in the dealt order; -1 until set

    CardData() = default;
    CardData(Card::Suits suit_, Card::Types type_) : suit(suit_), type(type_) {}
};

class CardDeckDatabase {
public:
    static constexpr int kDeckSize = 52;
    static constexpr const char* kDefaultFile = "games/solitaire/decks.json";

    std::vector<std::vector<CardData>> decks;

    void AddNewDeck();
    void FindAndUpdateOrder(Card::Types type, Card::Suits suit, int order, int deckIndex);
    void ValidateDeck(int deckIndex) const;
    void ReverseOrders(int deckIndex);

    // Why a deck cannot be dealt (a wrong count, or the first slot from 0 to 51 no entry holds), or
    // nothing when it is a full permutation of the slots.
    static std::optional<std::string> DeckProblem(const std::vector<CardData>& deck, int deckIndex);
    // The decks of a file under data/; a deck that cannot be dealt is reported with the file and its
    // index and left out, so the game only ever sees dealable decks.
    static CardDeckDatabase Load(const std::string& relativePath = kDefaultFile);
    static CardDeckDatabase FromJson(const nlohmann::json& json, const std::string& source);

private:
    bool IsDeckIndex(int deckIndex) const;
};
