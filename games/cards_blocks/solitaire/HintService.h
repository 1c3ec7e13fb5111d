#pragma once
// Where a card may go, and which one move the hint button suggests.
#include <optional>
#include <vector>

class Card;
class Game;
class Pile;

struct Hint {
    ::Card* Card = nullptr;  // the cards lying on it move with it
    ::Pile* Pile = nullptr;  // the target; the waste for a draw
};

class HintService {
public:
    explicit HintService(Game& game) : _game(game) {}

    Pile* CheckPilesForMove(const std::vector<Pile*>& piles, const Card* card) const;
    Pile* FindValidMove(const Card* card, bool isCheckOnlyPileFoundations) const;
    bool CheckPilesForMoveOneCard(const Card* card) const;
    std::optional<Hint> GetHint();

    bool TryGenerateMoveHintPileToFoundations(Card* card, std::optional<Hint>& hint, int indexCard) const;
    bool TryGenerateMoveHintPileNotFoudation(Card* card, std::optional<Hint>& hint, int indexCard) const;
    bool TryGenerateMoveHintPileWaste(Card* card, std::optional<Hint>& hint) const;

private:
    bool WholeColumnsAreBlocked() const;

    Game& _game;
};
