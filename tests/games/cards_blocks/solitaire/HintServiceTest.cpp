// The hint's search: where a tapped card goes, and which one move the hint button suggests, phase by
// phase on hand-set tables.
#include <gtest/gtest.h>

#include "SolitaireTable.h"

namespace solitaire_test {
namespace {

// Asks the hint service for a move on tables laid out by hand and checks which card and pile it
// names. The search goes through its suggestions in order of preference, so each test takes away
// the better moves until the one it is about comes first. Filler cards on the unused tableaus
// matter for this, since an empty or King-based column changes what may be suggested. GetHint
// looks for a move over the whole table, while FindValidMove looks for a target for one given
// card.
class HintServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(table.ClearTable()); }
    HintService& hints() { return table.solitaire->hintService; }
    Card* C(Suit suit, Type type) { return table.card(suit, type); }
    // A face-down card under a face-up one that neither goes anywhere nor takes a card of these tables,
    // on each given tableau: they are neither empty nor King-based.
    void Cover(const std::vector<int>& tableaus) {
        // Entry i of this list goes under entry i of the next. There are six pairs, so at most six
        // tableaus can be covered in one call, and a test must not place these cards elsewhere
        // itself.
        const std::pair<Suit, Type> down[] = {{Suit::Club, Type::Jack},    {Suit::Club, Type::Queen},
                                              {Suit::Diamond, Type::Jack}, {Suit::Diamond, Type::Queen},
                                              {Suit::Diamond, Type::King}, {Suit::Club, Type::King}};
        // A Seven needs an Eight and a Three needs a Four to move onto, and the tests that use
        // this cover offer neither on a tableau.
        const std::pair<Suit, Type> up[] = {{Suit::Heart, Type::Seven},   {Suit::Spade, Type::Seven},
                                            {Suit::Diamond, Type::Seven}, {Suit::Club, Type::Seven},
                                            {Suit::Heart, Type::Three},   {Suit::Diamond, Type::Three}};
        size_t next = 0;
        for (int t : tableaus) {
            table.Place(table.tableau(t),
                        {C(down[next].first, down[next].second), C(up[next].first, up[next].second)}, 1);
            ++next;
        }
    }
    void ExpectHint(Card* card, Pile* pile) {
        const std::optional<Hint> hint = hints().GetHint();
        // Stops here when there is no hint, because the checks below dereference it.
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(hint->Card, card) << hint->Card->ToString();
        EXPECT_EQ(hint->Pile, pile) << hint->Pile->ToString();
    }
    Table table;
};

TEST_F(HintServiceTest, AnAceOnTopGoesToTheFirstFoundation) {
    table.Place(table.tableau(3), {C(Suit::Club, Type::Nine), C(Suit::Heart, Type::Ace)}, 1);
    // All four foundations are empty and would take the Ace, so the first one is expected.
    ExpectHint(C(Suit::Heart, Type::Ace), &table.foundation(0));
}

TEST_F(HintServiceTest, ARunIsMovedAwayToFreeTheCardUnderItForItsFoundation) {
    table.Place(table.foundation(0), {C(Suit::Heart, Type::Ace), C(Suit::Heart, Type::Two),
                                      C(Suit::Heart, Type::Three), C(Suit::Heart, Type::Four)});
    // Moving the Four from one red Five to another gains nothing by itself. It counts here because
    // the Five of Hearts below is the next card for foundation 0, which ends at the Four.
    table.Place(table.tableau(0), {C(Suit::Heart, Type::Five), C(Suit::Spade, Type::Four)});
    table.Place(table.tableau(3), {C(Suit::Diamond, Type::Five)});
    ExpectHint(C(Suit::Spade, Type::Four), &table.tableau(3));
}

TEST_F(HintServiceTest, TheLowestFaceUpCardMovesToUncoverAHiddenOne) {
    // The trailing 2 leaves the Two and Three face down, so moving the Nine would uncover the
    // Three.
    table.Place(table.tableau(1),
                {C(Suit::Club, Type::Two), C(Suit::Club, Type::Three), C(Suit::Heart, Type::Nine)}, 2);
    table.Place(table.tableau(4), {C(Suit::Club, Type::Ten)});
    // Fills all the other tableaus, so no empty column influences the choice.
    Cover({0, 2, 3, 5, 6});
    ExpectHint(C(Suit::Heart, Type::Nine), &table.tableau(4));
}

TEST_F(HintServiceTest, AFaceUpColumnMovesOnlyWholeAndNeverFromAKing) {
    // One column to try on tableau 1, with the number of tableaus left empty beside it. The King
    // on tableau 0 counts as well, so 2 here means three columns empty or King-based, and 3 means
    // four.
    struct Case {
        const char* label;
        std::vector<std::pair<Suit, Type>> column;  // tableau 1, all face up
        int emptyColumns;                           // tableaus 5 and 6 first, then 4 and 3
        bool suggested;
    };
    const std::vector<Case> cases = {
        {"a 9 lying on a 2 is not moved alone",
         {{Suit::Spade, Type::Two}, {Suit::Heart, Type::Nine}},
         0,
         false},
        {"a column of one 9 moves", {{Suit::Heart, Type::Nine}}, 0, true},
        {"with three columns empty or King-based it moves", {{Suit::Heart, Type::Nine}}, 2, true},
        {"with four it does not", {{Suit::Heart, Type::Nine}}, 3, false},
        {"a King column never moves", {{Suit::Heart, Type::King}}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases use the same cards again, so the table is cleared for each.
        ASSERT_TRUE(table.ClearTable());
        std::vector<Card*> column;
        for (auto [suit, type] : c.column) column.push_back(C(suit, type));
        table.Place(table.tableau(1), column);
        table.Place(table.tableau(0), {C(Suit::Spade, Type::King)});  // King-based
        // The Ten would take the Nine of Hearts in each case that has one. When no hint comes, it
        // is the rule that holds the Nine back and not the lack of a target.
        table.Place(table.tableau(2), {C(Suit::Club, Type::Ten)});
        const std::vector<int> empties = {6, 5, 4, 3};
        std::vector<int> covered = {3, 4, 5, 6};
        // Takes the first emptyColumns entries of the list out of those to cover. With 2, tableaus
        // 6 and 5 stay empty while 3 and 4 are covered.
        for (int i = 0; i < c.emptyColumns; ++i) std::erase(covered, empties[i]);
        Cover(covered);
        const std::optional<Hint> hint = hints().GetHint();
        EXPECT_EQ(hint.has_value(), c.suggested);
        if (hint && c.suggested) {
            EXPECT_EQ(hint->Card, column.front());
            EXPECT_EQ(hint->Pile, c.column.front().second == Type::King ? nullptr : &table.tableau(2));
        }
    }
}

TEST_F(HintServiceTest, AQueenColumnMovesOntoAFreeKingOfTheOtherColour) {
    table.Place(table.tableau(2), {C(Suit::Heart, Type::Queen)});
    // The King lies on a face-down card, so this column is not King-based, yet he can still take
    // the red Queen.
    table.Place(table.tableau(5), {C(Suit::Club, Type::Two), C(Suit::Spade, Type::King)}, 1);
    Cover({0, 1, 3, 4, 6});
    ExpectHint(C(Suit::Heart, Type::Queen), &table.tableau(5));
}

TEST_F(HintServiceTest, WithNoTableMoveTheWasteComesBeforeADrawAndThenTheRefill) {
    Cover({0, 1, 2, 3, 4, 5});
    table.Place(table.tableau(6), {C(Suit::Club, Type::Ten)});
    table.Place(table.waste(), {C(Suit::Spade, Type::Five), C(Suit::Heart, Type::Nine)});
    // The stock's one card is face down and would be the next draw, but the waste's Nine has a
    // place on the Ten and comes first.
    table.Place(table.stock(), {C(Suit::Club, Type::Four)}, 1);
    ExpectHint(C(Suit::Heart, Type::Nine), &table.tableau(6));

    table.tableau(6).AddCard(C(Suit::Heart, Type::Nine));  // the waste's Nine played: the Five fits nowhere
    // A draw is suggested as an ordinary hint: the stock's top card, with the waste as its target.
    ExpectHint(C(Suit::Club, Type::Four), &table.waste());

    table.waste().AddCard(C(Suit::Club, Type::Four));
    // Adding the card to the pile is not taken to turn it over, so the test sets its face as a
    // real draw would leave it.
    C(Suit::Club, Type::Four)->IsFaceUp = true;
    table.audio.sfx.clear();
    // A refill is no move of a card, so no hint is returned. The service lights the stock's own
    // hint and plays a sound instead.
    EXPECT_FALSE(hints().GetHint().has_value());
    EXPECT_TRUE(table.hintStock->activeSelf());
    EXPECT_EQ(table.audio.sfx, (std::vector<PlayedSound>{{"etfx_explosion_scan", 0.5f}}));
}

TEST_F(HintServiceTest, WithNothingLeftToDoNothingIsSuggestedOrShown) {
    // Put out first, so a light found on afterwards could only come from the search.
    table.hintStock->SetActive(false);
    // Stock and waste are empty and the covered cards have no target, so neither a move nor a draw
    // nor a refill is left.
    Cover({0, 1, 2});
    table.audio.sfx.clear();
    EXPECT_FALSE(hints().GetHint().has_value());
    EXPECT_FALSE(table.hintStock->activeSelf());
    EXPECT_TRUE(table.audio.sfx.empty());
}

TEST_F(HintServiceTest, AFoundationIsPreferredAndCanBeAskedForAlone) {
    Card* ace = C(Suit::Diamond, Type::Ace);
    table.Place(table.tableau(0), {C(Suit::Club, Type::Two)});
    table.Place(table.waste(), {ace});
    // The second argument limits the search to the foundations. The Ace goes to the same place
    // either way.
    EXPECT_EQ(hints().FindValidMove(ace, false), &table.foundation(0));
    EXPECT_EQ(hints().FindValidMove(ace, true), &table.foundation(0));

    // A red Nine that fits both its foundation and a black Ten.
    Card* nine = C(Suit::Heart, Type::Nine);
    std::vector<Card*> hearts;
    // Eight cards, from the Ace at 0 to the Eight at 7, so the Nine is next on this foundation.
    for (int i = 0; i < 8; ++i) hearts.push_back(C(Suit::Heart, static_cast<Type>(i)));
    table.Place(table.foundation(2), hearts);
    table.Place(table.tableau(4), {C(Suit::Spade, Type::Ten)});
    table.Place(table.tableau(5), {nine});
    EXPECT_EQ(hints().FindValidMove(nine, false), &table.foundation(2));
    // Without the Eight the foundation ends at the Seven and refuses the Nine. The open search
    // then falls back to the Ten of Spades, while the search limited to foundations finds nothing.
    table.foundation(2).RemoveCard(hearts.back());
    EXPECT_EQ(hints().FindValidMove(nine, false), &table.tableau(4));
    EXPECT_EQ(hints().FindValidMove(nine, true), nullptr);
    // A null card is accepted and simply has no target.
    EXPECT_EQ(hints().FindValidMove(nullptr, false), nullptr);
}

}  // namespace
}  // namespace solitaire_test
