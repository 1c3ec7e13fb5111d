// The match as it plays on the frame loop: taps, automatic moves to the foundations, the win's
// play-out, and the hint with its see-through copies.
#include <gtest/gtest.h>

#include "SolitaireTable.h"
#include "engine/tween/Tween.h"

namespace solitaire_test {
namespace {

class GameFlowTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a table that was not cleared.
    void SetUp() override { ASSERT_TRUE(table.ClearTable()); }
    Game& game() { return table.game(); }
    Card* C(Suit suit, Type type) { return table.card(suit, type); }
    int moves() { return table.solitaire->movesService.Moves.Value(); }
    // Every card of a suit from the Ace up to `last` on a foundation.
    void Build(Pile& foundation, Suit suit, Type last) {
        // The types count from the Ace at 0, and `last` is included: a build up to the Queen puts
        // down 12 cards.
        for (int t = 0; t <= static_cast<int>(last); ++t) foundation.AddCard(C(suit, static_cast<Type>(t)));
        for (Card* card : foundation.Cards) card->IsFaceUp = true;
    }
    Table table;
};

TEST_F(GameFlowTest, ATapSendsACardToAFoundationFirstThenToTheLeftmostTableauThatTakesIt) {
    table.Place(table.tableau(1), {C(Suit::Spade, Type::Ten)});
    table.Place(table.tableau(4), {C(Suit::Club, Type::Ten)});
    // The trailing 1 leaves the bottom card face down, so the test can see it turned over once the
    // Nine is gone.
    table.Place(table.tableau(2), {C(Suit::Club, Type::Two), C(Suit::Heart, Type::Nine)}, 1);
    // A null target leaves the choice of pile to the game. Both black Tens would take the Nine,
    // and tableau 1 wins as the one further left.
    game().MoveCard(C(Suit::Heart, Type::Nine), nullptr);
    EXPECT_EQ(C(Suit::Heart, Type::Nine)->Pile, &table.tableau(1));
    EXPECT_TRUE(C(Suit::Club, Type::Two)->IsFaceUp.Value());

    table.Place(table.tableau(5), {C(Suit::Diamond, Type::Ace)});
    game().MoveCard(C(Suit::Diamond, Type::Ace), nullptr);
    EXPECT_EQ(C(Suit::Diamond, Type::Ace)->Pile, &table.foundation(0));
    EXPECT_TRUE(C(Suit::Diamond, Type::Ace)->isPlayFx);
    EXPECT_TRUE(C(Suit::Diamond, Type::Ace)->isMoveAutoFoundation);
    // Each tap counts as one move, and turning over the Two adds none.
    EXPECT_EQ(moves(), 2);
}

TEST_F(GameFlowTest, ATapWithNowhereToGoShakesTheCardAndSoundsTheError) {
    int shakes = 0;
    Card* five = C(Suit::Club, Type::Five);
    // Puts a counting sequence in place of the card's shake. It is paused and not killed on
    // completion, so the count rises only if the game itself starts it.
    five->shakeSequence = engine::Tweens::NewSequence();
    five->shakeSequence.AppendInterval(0.05f)
        .AppendCallback([&shakes] { ++shakes; })
        .SetAutoKill(false)
        .Pause();
    table.Place(table.tableau(0), {five});
    // Lit on a card that has no part in the move, to show that a failed tap clears the lights of
    // other cards too.
    C(Suit::Heart, Type::Six)->objLightHint->SetActive(true);
    // Drops the sounds recorded so far, so the exact comparison below sees only those of the tap.
    table.audio.sfx.clear();
    game().MoveCard(five, nullptr);
    // Ten frames are about 0.17 s, enough for the 0.05 s interval before the counting callback.
    engine::Runtime::StepFrames(10);
    EXPECT_EQ(shakes, 1);
    EXPECT_EQ(table.audio.sfx, (std::vector<PlayedSound>{{"Error", 0.5f}}));
    EXPECT_FALSE(C(Suit::Heart, Type::Six)->objLightHint->activeSelf()) << "every hint light goes off";
    EXPECT_EQ(five->Pile, &table.tableau(0));
    EXPECT_EQ(moves(), 0);
}

TEST_F(GameFlowTest, AutomaticMovesStartWithTheFirstInputAndGoOneAFrame) {
    table.Place(table.waste(), {C(Suit::Heart, Type::Ace)});
    table.Place(table.tableau(0), {C(Suit::Club, Type::Ace)});
    table.Place(table.tableau(3), {C(Suit::Club, Type::Nine), C(Suit::Diamond, Type::Ace)}, 1);
    engine::Runtime::StepFrames(5);
    EXPECT_EQ(moves(), 0) << "nothing goes up before the player's first tap";

    game().StartGame();
    EXPECT_TRUE(table.hud->IsTimerRunning());
    // Three Aces are ready at once, yet only one may go up per frame. The order is the waste, then
    // the tableaus from left to right, and each Ace takes the next empty foundation.
    for (int frame = 0; frame < 3; ++frame) {
        engine::Runtime::StepFrames(1);
        EXPECT_EQ(moves(), frame + 1);
    }
    EXPECT_EQ(C(Suit::Heart, Type::Ace)->Pile, &table.foundation(0)) << "the waste first";
    EXPECT_EQ(C(Suit::Club, Type::Ace)->Pile, &table.foundation(1));
    EXPECT_EQ(C(Suit::Diamond, Type::Ace)->Pile, &table.foundation(2));
    EXPECT_TRUE(C(Suit::Club, Type::Nine)->IsFaceUp.Value());

    // An Ace taken back by undo stays where undo puts it.
    table.solitaire->gameControls.UndoCommand.Execute();
    // Five frames would be plenty for an automatic move to lift the Ace again.
    engine::Runtime::StepFrames(5);
    EXPECT_EQ(C(Suit::Diamond, Type::Ace)->Pile, &table.tableau(3));
}

TEST_F(GameFlowTest, NoAutomaticMoveWhileACardIsDragged) {
    table.Place(table.waste(), {C(Suit::Heart, Type::Ace)});
    table.Place(table.tableau(2), {C(Suit::Spade, Type::Ace)});
    game().StartGame();
    // The player holds the waste's Ace: neither it nor any other card goes up under the drag.
    game().isDragOne = true;
    // The drag shows in two places, a flag on the game and one on the card, and the test sets and
    // clears both together.
    C(Suit::Heart, Type::Ace)->IsDragged = true;
    engine::Runtime::StepFrames(5);
    EXPECT_EQ(C(Suit::Heart, Type::Ace)->Pile, &table.waste());
    EXPECT_EQ(C(Suit::Spade, Type::Ace)->Pile, &table.tableau(2));
    // Dropped back where it was, it goes up on the next frames.
    game().isDragOne = false;
    C(Suit::Heart, Type::Ace)->IsDragged = false;
    // Two Aces at one a frame need both of these frames.
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(C(Suit::Heart, Type::Ace)->Pile->IsFoundation());
    EXPECT_TRUE(C(Suit::Spade, Type::Ace)->Pile->IsFoundation());
}

TEST_F(GameFlowTest, AWonTableIsPlayedOutThreeFramesACardAndHandedToTheShell) {
    // The foundations get 12, 11, 13 and 12 cards, and the 4 on the tableaus complete the 52. With
    // stock and waste empty and no card face down, the match counts as won while these four are
    // still to be moved.
    Build(table.foundation(0), Suit::Spade, Type::Queen);
    Build(table.foundation(1), Suit::Club, Type::Jack);
    Build(table.foundation(2), Suit::Heart, Type::King);
    Build(table.foundation(3), Suit::Diamond, Type::Queen);
    table.Place(table.tableau(0), {C(Suit::Spade, Type::King)});
    // The Queen of Clubs lies on top and the King of Clubs at the bottom, so each card that comes
    // free fits its foundation at once: Queen, King of Diamonds, King of Clubs.
    table.Place(table.tableau(3),
                {C(Suit::Club, Type::King), C(Suit::Diamond, Type::King), C(Suit::Club, Type::Queen)});
    game().StartGame();
    EXPECT_TRUE(table.solitaire->gameControls.HomeCommand.CanExecute.Value());
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(table.state(), Game::State::Win);
    EXPECT_FALSE(game().HasStarted.Value());
    EXPECT_TRUE(game().IsPlayingOut.Value());
    EXPECT_FALSE(table.solitaire->gameControls.HomeCommand.CanExecute.Value()) << "no home while cards move";
    EXPECT_EQ(C(Suit::Spade, Type::King)->Pile, &table.foundation(0)) << "the first card at once";
    EXPECT_EQ(C(Suit::Club, Type::Queen)->Pile, &table.tableau(3));
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(C(Suit::Club, Type::Queen)->Pile, &table.foundation(1));
    EXPECT_EQ(table.shell->gameWinCount, 0);

    // Two Kings are left at three frames each, so 60 frames leave ample room.
    const bool handedOver = engine::Runtime::StepUntil([this] { return table.shell->gameWinCount == 1; }, 60);
    ASSERT_TRUE(handedOver);
    for (int t = 0; t < 7; ++t) EXPECT_FALSE(table.tableau(t).HasCards());
    EXPECT_FALSE(table.hud->IsTimerRunning());
    EXPECT_FALSE(game().IsPlayingOut.Value());
    EXPECT_TRUE(table.solitaire->gameControls.HomeCommand.CanExecute.Value());
    // Half a second more shows that the win is handed over once and not again on later frames.
    engine::Runtime::StepFrames(30);
    EXPECT_EQ(table.shell->gameWinCount, 1);
}

// A run picked up from a foundation leaves a Heart under a higher Heart: no pass of the play-out could
// move it, and the match was won when the play-out began.
TEST_F(GameFlowTest, APlayOutPassThatMovesNothingEndsItAsAWin) {
    Build(table.foundation(0), Suit::Heart, Type::Four);
    Build(table.foundation(1), Suit::Spade, Type::Three);
    table.Place(table.tableau(2), {C(Suit::Spade, Type::Five)});
    game().StartGame();
    game().isBeginGame = false;  // no automatic moves: the player drags
    // The Three takes the Four above it along, so tableau 2 holds Five of Spades, Three, Four. The
    // Heart foundation is left at the Two and needs the Three, which the Four covers.
    game().MoveCard(C(Suit::Heart, Type::Three), &table.tableau(2), false, false, true);
    ASSERT_EQ(table.tableau(2).SplitAt(C(Suit::Heart, Type::Three)).size(), 2u);
    const bool handedOver =
        engine::Runtime::StepUntil([this] { return table.shell->gameWinCount == 1; }, 120);
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(table.state(), Game::State::Win);
    // The stuck cards stay where they are: the play-out ends without forcing them up.
    EXPECT_EQ(table.tableau(2).Cards.size(), 3u);
    EXPECT_FALSE(game().IsPlayingOut.Value());
}

TEST_F(GameFlowTest, AHintShowsTheCardsLightAndCopiesAtTheTargetAndTakesAboutOnePointTwoFourSeconds) {
    Card* queen = C(Suit::Heart, Type::Queen);
    Card* jack = C(Suit::Spade, Type::Jack);
    // The Queen and the Jack on her form a run that fits the King on tableau 5, so the hint has to
    // show two copies.
    table.Place(table.tableau(0), {C(Suit::Club, Type::Two), queen, jack}, 1);
    table.Place(table.tableau(5), {C(Suit::Club, Type::Three), C(Suit::Spade, Type::King)}, 1);
    AsyncReactiveCommand& hint = table.solitaire->gameControls.HintCommand;
    ASSERT_TRUE(hint.CanExecute.Value());
    table.audio.sfx.clear();
    ASSERT_TRUE(hint.Execute());
    // The command blocks itself while a hint is showing, so a second one cannot overlap it.
    EXPECT_FALSE(hint.CanExecute.Value());
    EXPECT_TRUE(queen->objLightHint->activeSelf());
    ASSERT_EQ(table.spawner.liveCopies.size(), 2u);
    const Pile& target = table.tableau(5);
    for (int i = 0; i < 2; ++i) {
        const Card* copy = table.spawner.liveCopies[i];
        // The target already holds two cards at places 0 and 1, so the copies take 2 and 3.
        EXPECT_EQ(copy->Order.Value(), 2 + i);
        EXPECT_EQ(copy->Alpha.Value(), 0.5f);
        // A copy belongs to no pile, so the real piles keep their contents while it is shown.
        EXPECT_EQ(copy->Pile, nullptr);
        // Each copy is positioned from the card before it: the first from the King on the target,
        // the second from the first copy.
        const Card* previous = i == 0 ? target.TopCard() : table.spawner.liveCopies[0];
        EXPECT_EQ(copy->Position.Value(), target.CalculateCardPosition(2 + i, 3 + i, previous));
    }
    EXPECT_EQ(table.audio.sfx, (std::vector<PlayedSound>{{"Hint", 0.5f}}));
    EXPECT_EQ(queen->Pile, &table.tableau(0)) << "a hint moves nothing";

    // Counts on through both loops, so both times are measured from the start of the hint. The
    // copies go after about 37 frames (0.62 s), and the command is free again after about 74 (1.24
    // s).
    int frames = 0;
    while (!table.spawner.liveCopies.empty() && frames < 200) engine::Runtime::StepFrames(1), ++frames;
    EXPECT_NEAR(frames / 60.0, 0.62, 1.5 / 60);
    EXPECT_FALSE(hint.CanExecute.Value());
    while (!hint.CanExecute.Value() && frames < 200) engine::Runtime::StepFrames(1), ++frames;
    EXPECT_NEAR(frames / 60.0, 1.24, 2.5 / 60);

    // The next move puts the light out.
    game().MoveCard(queen, nullptr);
    EXPECT_FALSE(queen->objLightHint->activeSelf());
}

TEST_F(GameFlowTest, AHintOnAnEmptyStockWithAWasteLightsTheRefillHintThatTheRefillPutsOut) {
    table.Place(table.waste(), {C(Suit::Club, Type::Nine)});
    // The stock is empty and the Nine has nowhere to go on an empty table, so refilling is all
    // that is left to suggest.
    table.solitaire->gameControls.HintCommand.Execute();
    EXPECT_TRUE(table.hintStock->activeSelf());
    game().RefillStock();
    EXPECT_FALSE(table.hintStock->activeSelf());
    EXPECT_EQ(table.stock().TopCard(), C(Suit::Club, Type::Nine));
}

}  // namespace
}  // namespace solitaire_test
