#pragma once
// Everything a player could see of the table, for comparing before and after.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "games/cards_blocks/solitaire/Game.h"
#include "games/cards_blocks/solitaire/Pile.h"

namespace solitaire_test {

struct CardState {
    const Card* card;
    const Pile* pile;
    bool faceUp;
    int order;
    engine::Vector3 position;
    bool visible;
    bool interactable;
    bool operator==(const CardState&) const = default;
};

struct TableSnapshot {
    std::vector<std::vector<Card*>> piles;
    std::vector<CardState> cards;
    bool operator==(const TableSnapshot&) const = default;
};

// A card lying beneath the first of a fan's three cards (on the pile's anchor, under that card) is
// seen and touched by no one, drawn or not: its window flags are left out.
inline bool UnderTheFan(const Card* card) {
    const Pile* pile = card->Pile;
    return pile && pile->Arrangement == Pile::CardArrangement::TopThree &&
           card->Order.Value() < static_cast<int>(pile->Cards.size()) - 3;
}

inline TableSnapshot Snapshot(const std::vector<Pile*>& piles, const std::vector<Card*>& cards) {
    TableSnapshot snapshot;
    for (const Pile* pile : piles) snapshot.piles.push_back(pile->Cards);
    for (const Card* card : cards) {
        const bool hidden = UnderTheFan(card);
        snapshot.cards.push_back({card, card->Pile, card->IsFaceUp, card->Order, card->Position,
                                  !hidden && card->IsVisible, !hidden && card->IsInteractable});
    }
    return snapshot;
}

// The first thing that differs, for a readable failure; empty when the two are equal.
inline std::string FirstDifference(const TableSnapshot& now, const TableSnapshot& before) {
    for (size_t p = 0; p < now.piles.size() && p < before.piles.size(); ++p)
        if (now.piles[p] != before.piles[p])
            return fmt::format("pile {} holds {} cards, was {}", p, now.piles[p].size(),
                               before.piles[p].size());
    for (size_t i = 0; i < now.cards.size() && i < before.cards.size(); ++i) {
        const CardState& a = now.cards[i];
        const CardState& b = before.cards[i];
        if (a == b) continue;
        return fmt::format(
            "{}: pile {}/{} face {}/{} order {}/{} at ({},{},{})/({},{},{}) visible {}/{} "
            "interactable {}/{}",
            a.card->ToString(), a.pile ? a.pile->ToString() : "none", b.pile ? b.pile->ToString() : "none",
            a.faceUp, b.faceUp, a.order, b.order, a.position.x, a.position.y, a.position.z, b.position.x,
            b.position.y, b.position.z, a.visible, b.visible, a.interactable, b.interactable);
    }
    return now == before ? "" : "the snapshots differ in size";
}

}  // namespace solitaire_test
