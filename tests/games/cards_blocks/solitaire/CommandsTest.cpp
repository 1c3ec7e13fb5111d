// Draws, moves and refills as undoable commands: what each does to the table and the score, that
// undo gives the table back exactly, and the pools the commands come from.
#include <gtest/gtest.h>

#include <functional>

#include "SolitaireTable.h"
#include "TableSnapshot.h"

namespace solitaire_test {
namespace {

// Runs draws, moves and refills on a table and compares its state before a command with its state
// after the undo. The fixture deals in SetUp, so a test that wants its own layout calls ClearTable
// first and then fills piles with Place. Snap records the piles and CardsSave, and FirstDifference
// gives an empty string when two snapshots match. The score is not part of a snapshot, so tests
// that care about points compare them separately. Commands go in through Game and come back out
// through the engine's commandService, whose empty stack and pools are probed at the end.
class CommandsTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a table that
    // was not dealt.
    void SetUp() override { ASSERT_TRUE(table.Deal()); }
    Game& game() { return table.game(); }
    SolitaireEngine& engine() { return *table.solitaire; }
    int points() { return engine().pointsService.Points; }
    TableSnapshot Snap() { return Snapshot(table.AllPiles(), game().CardsSave); }
    Table table;
};

TEST_F(CommandsTest, DrawOneTakesTheStocksTopFaceUpAndUndoPutsItBack) {
    // A deal puts 28 of the 52 cards on the tableau and leaves 24 in the stock, so Cards[0] to
    // Cards[23] are the stock and the highest index is its top.
    Card* first = game().Cards[23];
    ASSERT_EQ(table.stock().TopCard(), first);
    const TableSnapshot before = Snap();
    game().DrawCard();
    EXPECT_EQ(table.waste().TopCard(), first);
    EXPECT_TRUE(first->IsFaceUp.Value());
    EXPECT_EQ(engine().movesService.Moves.Value(), 1);
    engine().commandService.Undo();
    EXPECT_EQ(FirstDifference(Snap(), before), "");
}

TEST_F(CommandsTest, DrawThreeTakesThreeInTurnAndFromTwoCardsBoth) {
    engine().options.DrawThree = true;
    game().DrawCard();
    // The cards go over one at a time, so the waste lists them in the order drawn and the third,
    // Cards[21], ends on top.
    EXPECT_EQ(table.waste().Cards,
              (std::vector<Card*>{game().Cards[23], game().Cards[22], game().Cards[21]}));
    EXPECT_EQ(table.waste().TopCard(), game().Cards[21]);

    // From the 21 cards left, threes would go straight from 3 to 0 and never leave 2. One single
    // draw makes it 20, and then 17, 14, 11, 8, 5, 2.
    engine().options.DrawThree = false;
    game().DrawCard();  // 20 left; by threes down to 2
    engine().options.DrawThree = true;
    while (table.stock().Cards.size() > 2) game().DrawCard();
    ASSERT_EQ(table.stock().Cards.size(), 2u);
    // Copied by value because the draw empties the stock's own list, and the order is needed again
    // after the undo.
    const std::vector<Card*> lastTwo = table.stock().Cards;
    const TableSnapshot before = Snap();
    game().DrawCard();
    EXPECT_FALSE(table.stock().HasCards());
    // The back of the list is the top of a pile, so lastTwo[1] is drawn first and lastTwo[0] lands
    // over it.
    EXPECT_EQ(table.waste().TopCard(), lastTwo[0]);
    engine().commandService.Undo();
    EXPECT_EQ(table.stock().Cards, lastTwo);
    for (const Card* card : lastTwo) EXPECT_FALSE(card->IsFaceUp.Value());
    EXPECT_EQ(FirstDifference(Snap(), before), "");
}

TEST_F(CommandsTest, EveryCommandAndItsUndoPlayTheDrawSound) {
    // Drops the sounds recorded so far, so the comparison below sees just the draw and its undo.
    table.audio.sfx.clear();
    game().DrawCard();
    engine().commandService.Undo();
    EXPECT_EQ(table.audio.sfx, (std::vector<PlayedSound>{{"Draw", 0.5f}, {"Draw", 0.5f}}));
}

// One command on a table set by hand: the points before, after it and after its undo. Undo gives the
// table back exactly, and the points too unless the move or its undo was clamped at 0.
TEST_F(CommandsTest, EachCommandScoresByWhereItGoesAndItsUndoRestoresTheTable) {
    struct Case {
        const char* label;
        bool drawThree;
        // pointsBefore is set just ahead of the command. afterUndo differs from it in the one case
        // where the clamp at 0 swallowed part of a penalty that the undo then pays back in full.
        int pointsBefore;
        int afterCommand;
        int afterUndo;
        std::function<void(Table&)> setUp;
        std::function<void(Table&)> command;
    };
    const std::vector<Case> cases = {
        {"waste to foundation from 0", false, 0, 10, 0,
         [](Table& t) { t.Place(t.waste(), {t.card(Suit::Club, Type::Ace)}); },
         [](Table& t) { t.game().MoveCard(t.card(Suit::Club, Type::Ace), &t.foundation(0)); }},
        {"waste to tableau", false, 20, 25, 20,
         [](Table& t) {
             t.Place(t.tableau(0), {t.card(Suit::Spade, Type::Nine)});
             t.Place(t.waste(), {t.card(Suit::Heart, Type::Eight)});
         },
         [](Table& t) { t.game().MoveCard(t.card(Suit::Heart, Type::Eight), &t.tableau(0)); }},
        {"tableau to foundation, uncovering a card", false, 20, 35, 20,
         [](Table& t) {
             // The last argument of Place is how many cards, counted from the bottom, lie face
             // down. Here the Nine is hidden, so the move earns 10 for the foundation and 5 for
             // the uncovered card: 20 becomes 35.
             t.Place(t.tableau(2), {t.card(Suit::Spade, Type::Nine), t.card(Suit::Heart, Type::Ace)}, 1);
         },
         [](Table& t) { t.game().MoveCard(t.card(Suit::Heart, Type::Ace), &t.foundation(1)); }},
        {"tableau to tableau, a run of three", false, 20, 20, 20,
         [](Table& t) {
             // The Queen leaves with the Jack and Ten on top of her. The King beneath is already
             // face up, so nothing is uncovered and the score stays at 20.
             t.Place(t.tableau(0), {t.card(Suit::Club, Type::King), t.card(Suit::Heart, Type::Queen),
                                    t.card(Suit::Spade, Type::Jack), t.card(Suit::Diamond, Type::Ten)});
             t.Place(t.tableau(3), {t.card(Suit::Spade, Type::King)});
         },
         [](Table& t) { t.game().MoveCard(t.card(Suit::Heart, Type::Queen), &t.tableau(3)); }},
        {"foundation to tableau from 5: clamped, undo gives 15", false, 5, 0, 15,
         [](Table& t) {
             // The move costs 15. From 5 that would be -10, which is clamped to 0, and the undo
             // adds the full 15 back, giving 15 instead of 5.
             t.Place(t.foundation(0), {t.card(Suit::Club, Type::Ace), t.card(Suit::Club, Type::Two)});
             t.Place(t.tableau(0), {t.card(Suit::Heart, Type::Three)});
         },
         [](Table& t) { t.game().MoveCard(t.card(Suit::Club, Type::Two), &t.tableau(0)); }},
        {"foundation to tableau from 40", false, 40, 25, 40,
         [](Table& t) {
             t.Place(t.foundation(0), {t.card(Suit::Club, Type::Ace), t.card(Suit::Club, Type::Two)});
             t.Place(t.tableau(0), {t.card(Suit::Heart, Type::Three)});
         },
         [](Table& t) { t.game().MoveCard(t.card(Suit::Club, Type::Two), &t.tableau(0)); }},
        {"foundation to foundation", false, 40, 40, 40,
         [](Table& t) { t.Place(t.foundation(0), {t.card(Suit::Club, Type::Ace)}); },
         [](Table& t) { t.game().MoveCard(t.card(Suit::Club, Type::Ace), &t.foundation(2)); }},
        {"refill in draw one from 80: clamped, undo restores 80", false, 80, 0, 80,
         [](Table& t) {
             // The refill costs 100 in draw one, so 80 is clamped to 0. Unlike the foundation
             // move, its undo returns to the earlier 80; adding a flat 100 would give 100.
             t.Place(t.waste(), {t.card(Suit::Club, Type::Five), t.card(Suit::Club, Type::Six),
                                 t.card(Suit::Club, Type::Seven), t.card(Suit::Heart, Type::Two)});
         },
         [](Table& t) { t.game().RefillStock(); }},
        {"refill in draw one from 150", false, 150, 50, 150,
         [](Table& t) { t.Place(t.waste(), {t.card(Suit::Club, Type::Five)}); },
         [](Table& t) { t.game().RefillStock(); }},
        {"refill in draw three costs nothing", true, 80, 80, 80,
         [](Table& t) {
             t.Place(t.waste(), {t.card(Suit::Club, Type::Five), t.card(Suit::Club, Type::Six)});
         },
         [](Table& t) { t.game().RefillStock(); }},
        {"draw one", false, 30, 30, 30,
         [](Table& t) {
             t.Place(t.stock(), {t.card(Suit::Club, Type::Five), t.card(Suit::Club, Type::Six)}, 2);
         },
         [](Table& t) { t.game().DrawCard(); }},
        {"draw three onto a fanned waste", true, 30, 30, 30,
         [](Table& t) {
             std::vector<Card*> stock, waste;
             // Type counts from Ace at 0, so this is the Ace to Five of Diamonds, and the waste
             // below gets the Ace to Eight of Spades. The suits differ because a card can lie in
             // just one pile.
             for (int i = 0; i < 5; ++i) stock.push_back(t.card(Suit::Diamond, static_cast<Type>(i)));
             for (int i = 0; i < 8; ++i) waste.push_back(t.card(Suit::Spade, static_cast<Type>(i)));
             t.Place(t.stock(), stock, 5);
             t.Place(t.waste(), waste);
         },
         [](Table& t) { t.game().DrawCard(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cases share one table, so each starts from an emptied one. The previous case has also
        // undone its own command, leaving nothing of it for the next Undo to take.
        ASSERT_TRUE(table.ClearTable());
        engine().options.DrawThree = c.drawThree;
        c.setUp(table);
        engine().pointsService.Set(c.pointsBefore);
        // Taken after the layout and the mode are set, so that the comparison covers the command
        // and its undo and not the preparation.
        const TableSnapshot before = Snap();
        c.command(table);
        EXPECT_EQ(points(), c.afterCommand);
        // Proves that the command changed something. Without it, a command that was refused would
        // pass the undo check below, because the table would still equal its snapshot.
        EXPECT_NE(Snap(), before);
        engine().commandService.Undo();
        EXPECT_EQ(points(), c.afterUndo);
        EXPECT_EQ(FirstDifference(Snap(), before), "");
    }
}

TEST_F(CommandsTest, AMoveThatUncoversACardTurnsItUpAndUndoTurnsItDownAgain) {
    ASSERT_TRUE(table.ClearTable());
    Card* hidden = table.card(Suit::Spade, Type::Nine);
    Card* eight = table.card(Suit::Heart, Type::Eight);
    // Two cards face down: the Four and the hidden Nine. The Eight is the lone face-up card, so
    // moving it exposes the Nine while the Four stays covered.
    table.Place(table.tableau(0), {table.card(Suit::Club, Type::Four), hidden, eight}, 2);
    table.Place(table.tableau(5), {table.card(Suit::Club, Type::Nine)});
    const TableSnapshot before = Snap();
    game().MoveCard(eight, &table.tableau(5));
    EXPECT_TRUE(hidden->IsFaceUp.Value());
    // A move between tableau piles scores nothing by itself, so these 5 points come from the
    // uncovered card.
    EXPECT_EQ(points(), 5);
    engine().commandService.Undo();
    EXPECT_FALSE(hidden->IsFaceUp.Value());
    EXPECT_EQ(points(), 0);
    EXPECT_EQ(FirstDifference(Snap(), before), "");
}

TEST_F(CommandsTest, ARunMovesWholeAndComesBackWhole) {
    ASSERT_TRUE(table.ClearTable());
    std::vector<Card*> run = {table.card(Suit::Heart, Type::Queen), table.card(Suit::Spade, Type::Jack),
                              table.card(Suit::Diamond, Type::Ten)};
    table.Place(table.tableau(1), {table.card(Suit::Club, Type::King), run[0], run[1], run[2]});
    table.Place(table.tableau(4), {table.card(Suit::Spade, Type::King)});
    const TableSnapshot before = Snap();
    // Only the first card of the run is passed; the cards lying on it must follow. The final
    // argument is what should mark them with isMoveEndDrag, and the loop below checks the mark on
    // all three, not just on the card named in the call.
    game().MoveCard(run[0], &table.tableau(4), false, false, true);
    // SplitAt gives the cards from the named one up to the top, so equality shows both that the
    // run is complete and that its order was kept.
    EXPECT_EQ(table.tableau(4).SplitAt(run[0]), run);
    for (const Card* card : run) EXPECT_TRUE(card->isMoveEndDrag);
    EXPECT_EQ(points(), 0);
    engine().commandService.Undo();
    EXPECT_EQ(FirstDifference(Snap(), before), "");
}

TEST_F(CommandsTest, RefillTurnsTheWasteOverSoTheStockIsDrawnAgainInTheSameSequence) {
    std::vector<Card*> drawn;
    // Draws until the stock is empty, because a refill is refused while it still has cards, and
    // notes the order for the comparison after the refill.
    while (table.stock().HasCards()) {
        drawn.push_back(table.stock().TopCard());
        game().DrawCard();
    }
    const TableSnapshot before = Snap();
    game().RefillStock();
    EXPECT_FALSE(table.waste().HasCards());
    // The waste holds the first drawn card at the bottom. Turning the pile over brings that card
    // to the top of the stock, so the next pass repeats the sequence.
    EXPECT_EQ(table.stock().TopCard(), drawn.front());
    for (const Card* card : table.stock().Cards) EXPECT_FALSE(card->IsFaceUp.Value());
    engine().commandService.Undo();
    EXPECT_EQ(FirstDifference(Snap(), before), "");
}

TEST_F(CommandsTest, ARefillNeedsAnEmptyStockAndAWaste) {
    table.audio.sfx.clear();
    game().RefillStock();  // the stock still has cards
    ASSERT_TRUE(table.ClearTable());
    // Cleared a second time so that the one Error expected below belongs to the refill with an
    // empty waste, whatever was played before.
    table.audio.sfx.clear();
    game().RefillStock();  // nothing in the waste
    EXPECT_EQ(table.audio.sfx, (std::vector<PlayedSound>{{"Error", 0.5f}}));
    EXPECT_EQ(engine().commandService.Count(), 0u);
}

TEST_F(CommandsTest, UndoOnAnEmptyStackDoesNothingAndAMissingCommandIsIgnored) {
    // A null command must not reach the stack, or CanUndo would turn true with nothing behind it
    // to undo.
    engine().commandService.Add(nullptr);
    EXPECT_FALSE(engine().commandService.CanUndo.Value());
    const TableSnapshot before = Snap();
    engine().commandService.Undo();
    EXPECT_EQ(FirstDifference(Snap(), before), "");
    game().DrawCard();
    EXPECT_TRUE(engine().commandService.CanUndo.Value());
    engine().commandService.Undo();
    EXPECT_FALSE(engine().commandService.CanUndo.Value());
}

TEST_F(CommandsTest, CommandsComeFromPoolsMadeInAdvanceThatDoubleWhenEmpty) {
    EXPECT_EQ(engine().drawCardFactory.Pool().Size(), 256u);
    EXPECT_EQ(engine().moveCardFactory.Pool().Size(), 256u);
    EXPECT_EQ(engine().refillStockFactory.Pool().Size(), 16u);

    ASSERT_TRUE(table.ClearTable());
    // A single card is enough: each refill moves it to the stock and the draw that follows returns
    // it to the waste, so every round leaves one refill and one draw on the undo stack.
    table.Place(table.waste(), {table.card(Suit::Club, Type::Two)});
    for (int i = 0; i < 17; ++i) {
        game().RefillStock();
        game().DrawCard();
    }
    // 17 refills on the undo stack at once: the pool of 16 doubled.
    EXPECT_EQ(engine().refillStockFactory.Pool().Size(), 32u);
    // 32 made less 17 in use leaves 15 idle.
    EXPECT_EQ(engine().refillStockFactory.Pool().IdleCount(), 15u);
    // The next deal hands every command back.
    ASSERT_TRUE(table.Deal());
    // The doubled pool keeps its size after the deal; only the commands return. The 17 draws never
    // exhausted their pool, so that one is still at 256.
    EXPECT_EQ(engine().refillStockFactory.Pool().IdleCount(), 32u);
    EXPECT_EQ(engine().drawCardFactory.Pool().IdleCount(), 256u);
}

}  // namespace
}  // namespace solitaire_test
