// Taps and drags on a card view: the interstitial asked first, the draw, the refusal and the chosen move;
// one drag at a time; where a drop lands; and the order a dropped card rests at.
#include <gtest/gtest.h>

#include "CardTable.h"
#include "services/ads/TalmorAdManager.h"

namespace solitaire_test {
namespace {

// Drives card views by calling their pointer handlers with pointer events made by hand, then
// checks the model cards, the game's drag flag and the recorded ad calls and sounds. Each test
// builds its own CardTable, either dealt or cleared with chosen cards placed on it, and cards
// placed by hand get time to land before the first gesture. Drops are judged either by asking
// CheckValidPile about a view put at a point, or by a whole drag through DragTo. The ad record is
// static and outlives a table, so it has to be cleared before calls are counted.
int InterstitialAsks() {
    return TalmorAdManager::CountOf("ShowInterstitialInGameSolitaire");
}

// A drag of a view from where it lies to a world point, one pointer move in between.
void DragTo(CardTable& table, CardPresenter* view, engine::Vector3 to) {
    // The drag begins at the view's own position, so there is no offset between finger and card
    // and the card is let go at the given point. No frame is stepped here, so the caller sees the
    // state right after the release.
    engine::PointerEventData pointer = table.PointerAt(view->transform()->position());
    view->OnBeginDrag(pointer);
    pointer = table.PointerAt(to);
    view->OnDrag(pointer);
    view->OnEndDrag(pointer);
}

TEST(CardInputTest, ATapAsksForTheInterstitialFirstThenDrawsRefusesOrMoves) {
    CardTable table;
    ASSERT_TRUE(table.Deal());
    // Cleared after the deal, so that the count of 1 below can come only from the tap.
    TalmorAdManager::ClearRecorded();
    engine::PointerEventData tap;
    tap.clickCount = 1;

    // Kept before the tap, because afterwards the stock's TopCard is another card.
    Card* stockTop = table.stock().TopCard();
    CardPresenter* stockView = table.factory->ViewOf(stockTop);
    ASSERT_NE(stockView, nullptr);
    stockView->OnPointerClick(tap);
    EXPECT_EQ(InterstitialAsks(), 1);
    // This reads the last recorded call of any kind, so it also expects nothing to be recorded
    // after the interstitial.
    EXPECT_EQ(TalmorAdManager::recordedCalls.back().argument, "int_solitaire");
    EXPECT_EQ(table.waste().TopCard(), stockTop) << "the stock's top card is drawn";
    EXPECT_TRUE(table.game().isBeginGame);

    // Cards runs from the bottom of the pile to the top, so front is the deepest card.
    Card* buried = table.tableau(6).Cards.front();  // face down under six cards
    // The draw may have left sounds behind; the whole list is compared below, so the refusal must
    // play exactly one.
    table.audio.sfx.clear();
    table.factory->ViewOf(buried)->OnPointerClick(tap);
    // The record was not cleared between the taps, so a refused tap that also asks brings the
    // count to 2.
    EXPECT_EQ(InterstitialAsks(), 2) << "asked before the card is judged";
    EXPECT_EQ(table.audio.sfx, (std::vector<PlayedSound>{{"Error", 0.5f}}));
    EXPECT_EQ(buried->Pile, &table.tableau(6));
}

TEST(CardInputTest, ATappedCardGoesWhereTheGameSendsIt) {
    CardTable table;
    ASSERT_TRUE(table.ClearTable());
    Card* ace = table.card(Suit::Diamond, Type::Ace);
    // Cards are listed from the bottom up: the Ace lies on the King and is the one free to go.
    table.Place(table.tableau(3), {table.card(Suit::Spade, Type::King), ace});
    ASSERT_TRUE(table.StepUntilLanded());
    engine::PointerEventData tap;
    table.view(Suit::Diamond, Type::Ace)->OnPointerClick(tap);
    EXPECT_TRUE(ace->Pile && ace->Pile->IsFoundation());

    // Dragged cards ignore taps.
    Card* king = table.card(Suit::Spade, Type::King);
    // The flag is set by hand, without a real drag. The count staying at 0 shows that it is looked
    // at before the interstitial is asked for.
    king->IsDragged = true;
    TalmorAdManager::ClearRecorded();
    table.view(Suit::Spade, Type::King)->OnPointerClick(tap);
    EXPECT_EQ(InterstitialAsks(), 0);
    EXPECT_EQ(king->Pile, &table.tableau(3));
}

TEST(CardInputTest, ASecondDragWhileOneRunsChangesNothing) {
    CardTable table;
    ASSERT_TRUE(table.ClearTable());
    Card* first = table.card(Suit::Heart, Type::Nine);
    Card* second = table.card(Suit::Club, Type::Five);
    table.Place(table.tableau(1), {first});
    table.Place(table.tableau(5), {second});
    ASSERT_TRUE(table.StepUntilLanded());
    CardPresenter* firstView = table.view(Suit::Heart, Type::Nine);
    CardPresenter* secondView = table.view(Suit::Club, Type::Five);

    engine::PointerEventData one = table.PointerAt(firstView->transform()->position());
    firstView->OnBeginDrag(one);
    ASSERT_TRUE(first->IsDragged);
    EXPECT_TRUE(table.game().isDragOne);
    EXPECT_FALSE(first->IsInteractable);
    // A dragged card takes order 100, far above the small orders that cards have from their place
    // in a pile, so it is drawn over the table.
    EXPECT_EQ(first->Order.Value(), 100);

    // Taken before the second drag starts, since it is compared exactly afterwards.
    const engine::Vector3 secondAt = secondView->transform()->position();
    engine::PointerEventData two = table.PointerAt(secondAt);
    secondView->OnBeginDrag(two);
    // The refused view drops its own canDrag, and its later drag and end events must then do
    // nothing. If its end event cleared isDragOne, the game would take the first drag for
    // finished.
    EXPECT_FALSE(secondView->canDrag);
    EXPECT_FALSE(second->IsDragged);
    two = table.PointerAt(secondAt + engine::Vector3{1, 1, 0});
    secondView->OnDrag(two);
    secondView->OnEndDrag(two);
    // Gives any flight started by mistake time to show in the position.
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(secondView->transform()->position(), secondAt);
    EXPECT_TRUE(first->IsDragged) << "the first drag goes on";
    EXPECT_TRUE(table.game().isDragOne);

    // The pointer moves half a unit to the right of where the card was grabbed, and a single frame
    // must be enough: a drag follows without easing.
    one = table.PointerAt(firstView->transform()->position() + engine::Vector3{0.5f, -0.5f, 0});
    firstView->OnDrag(one);
    engine::Runtime::StepFrames(1);
    EXPECT_NEAR(firstView->transform()->position().x, table.tableau(1).Position.x + 0.5f, 1e-3f)
        << "the card follows the finger at once";
}

TEST(CardInputTest, ADropNearTwoFoundationsLandsOnTheFirstThatAcceptsAndFoundationsComeFirst) {
    CardTable table;
    ASSERT_TRUE(table.ClearTable());
    Card* ace = table.card(Suit::Spade, Type::Ace);
    table.Place(table.tableau(0), {ace});
    ASSERT_TRUE(table.StepUntilLanded());
    CardPresenter* view = table.view(Suit::Spade, Type::Ace);
    const std::vector<Pile*>& foundations = table.game().PileFoundations;
    const std::vector<Pile*>& tableaus = table.game().PileTableaus;

    // Halfway between foundations 1 and 2 (x 1 and 2), within tolerance of both.
    view->transform()->SetPosition({1.5f, 3.2f, 0});
    // Both foundations are empty and would take the Ace, so the answer shows that the list is
    // searched in order.
    EXPECT_EQ(view->CheckValidPile(foundations, tableaus), &table.foundation(1));
    // Foundation 1 holds a card the ace does not go on: the next that accepts.
    table.Place(table.foundation(1), {table.card(Suit::Heart, Type::Ace)});
    // The view has not been moved since, so only the changed top of foundation 1 explains the new
    // answer.
    EXPECT_EQ(view->CheckValidPile(foundations, tableaus), &table.foundation(2));
    // Out of the foundations' y tolerance, and no column takes an ace.
    view->transform()->SetPosition({2.f, 1.5f, 0});
    EXPECT_EQ(view->CheckValidPile(foundations, tableaus), nullptr);

    // A Two of Hearts that foundation 3 (x 3) and column 6 (x 3, a black Three on top) both take.
    table.Place(table.foundation(3), {table.card(Suit::Heart, Type::Ace)});
    table.foundation(1).Reset();
    Card* two = table.card(Suit::Heart, Type::Two);
    table.Place(table.tableau(1), {two});
    table.Place(table.tableau(6), {table.card(Suit::Club, Type::Three)});
    CardPresenter* twoView = table.view(Suit::Heart, Type::Two);
    // Only y differs between the two checks. At 2.5 the card is still within reach of foundation
    // 3, which wins over the column; at 0.5 it is not, and the column, judged on x alone, takes
    // it.
    twoView->transform()->SetPosition({3.f, 2.5f, 0});
    // Without this the next check would prove nothing, as a column that refuses the Two leaves the
    // foundation no rival.
    ASSERT_TRUE(table.tableau(6).CanAddCard(two));
    EXPECT_EQ(twoView->CheckValidPile(foundations, tableaus), &table.foundation(3)) << "a foundation first";
    twoView->transform()->SetPosition({3.f, 0.5f, 0});
    EXPECT_EQ(twoView->CheckValidPile(foundations, tableaus), &table.tableau(6));
}

TEST(CardInputTest, AColumnDropIsJudgedOnXAlone) {
    CardTable table;
    ASSERT_TRUE(table.ClearTable());
    Card* queen = table.card(Suit::Heart, Type::Queen);
    table.Place(table.tableau(0), {queen});
    table.Place(table.tableau(4), {table.card(Suit::Club, Type::King)});
    ASSERT_TRUE(table.StepUntilLanded());
    CardPresenter* view = table.view(Suit::Heart, Type::Queen);
    // The far too low y must not matter. An x of 0.9 to the side is accepted and 1.1 is not, so
    // the column's reach ends between them; the King is the only card here that the Queen can go
    // on.
    view->transform()->SetPosition({table.tableau(4).Position.x + 0.9f, -20, 0});
    EXPECT_EQ(view->CheckValidPile(table.game().PileFoundations, table.game().PileTableaus),
              &table.tableau(4));
    view->transform()->SetPosition({table.tableau(4).Position.x + 1.1f, -20, 0});
    EXPECT_EQ(view->CheckValidPile(table.game().PileFoundations, table.game().PileTableaus), nullptr);
}

TEST(CardInputTest, ADroppedRunFliesFromTheDropToItsColumnAndRestsAtItsPileOrder) {
    CardTable table;
    ASSERT_TRUE(table.ClearTable());
    Card* queen = table.card(Suit::Heart, Type::Queen);
    Card* jack = table.card(Suit::Spade, Type::Jack);
    table.Place(table.tableau(0), {table.card(Suit::Club, Type::Three), queen, jack}, 1);
    table.Place(table.tableau(4), {table.card(Suit::Club, Type::King)});
    ASSERT_TRUE(table.StepUntilLanded());
    table.game().StartGame();
    CardPresenter* queenView = table.view(Suit::Heart, Type::Queen);

    const engine::Vector3 drop{table.tableau(4).Position.x + 0.3f, -2, 0};
    DragTo(table, queenView, drop);
    // The piles change during the release itself, before any frame, and the Jack goes along
    // because it lies on the Queen. Only the views still have to travel.
    EXPECT_EQ(queen->Pile, &table.tableau(4));
    EXPECT_EQ(jack->Pile, &table.tableau(4));
    // Set for the flight that follows a drop and cleared at landing, as checked below, whereas
    // isDragOne is released at once so that another drag can begin.
    EXPECT_TRUE(queen->isMoveEndDrag);
    EXPECT_FALSE(table.game().isDragOne);
    EXPECT_TRUE(queen->IsInteractable);
    // After one frame the card must still be near the drop at y -2. A flight begun from the old
    // column would show it higher up.
    engine::Runtime::StepFrames(1);
    EXPECT_LT(queenView->transform()->position().y, -1.5f) << "the flight starts where the card was let go";
    ASSERT_TRUE(table.StepUntilLanded());
    EXPECT_FALSE(queen->isMoveEndDrag);
    // The order at rest is the place in the pile counted from 0: King 0, Queen 1, Jack 2. The
    // order 100 of the drag must not remain, or later cards would lie behind the run.
    EXPECT_EQ(queen->Order.Value(), 1);
    EXPECT_EQ(jack->Order.Value(), 2);
    EXPECT_EQ(queenView->transform()->position(), queen->Position.Value());

    // A card laid on the dropped run later is drawn over it.
    Card* ten = table.card(Suit::Diamond, Type::Ten);
    table.Place(table.tableau(2), {ten});
    ASSERT_TRUE(table.StepUntilLanded());
    // The Ten becomes the fourth card, with order 3. Ten sorting steps per order put its front at
    // 30, over the Jack's 20.
    table.game().MoveCard(ten, &table.tableau(4));
    ASSERT_TRUE(table.StepUntilLanded());
    EXPECT_GT(table.view(Suit::Diamond, Type::Ten)->_front->sortingOrder,
              table.view(Suit::Spade, Type::Jack)->_front->sortingOrder);
}

TEST(CardInputTest, ADropOnNoPileRefusesAndTheRunFliesBack) {
    CardTable table;
    ASSERT_TRUE(table.ClearTable());
    Card* five = table.card(Suit::Heart, Type::Five);
    table.Place(table.tableau(3), {table.card(Suit::Club, Type::Nine), five}, 1);
    ASSERT_TRUE(table.StepUntilLanded());
    CardPresenter* view = table.view(Suit::Heart, Type::Five);
    // Taken only once the card has landed, because the return is compared with it exactly.
    const engine::Vector3 home = view->transform()->position();
    table.audio.sfx.clear();
    // Columns are judged on x alone, so it is the x of 10, not the low y, that keeps the card out
    // of their reach.
    DragTo(table, view, {10, -10, 0});
    EXPECT_EQ(table.audio.sfx, (std::vector<PlayedSound>{{"Error", 0.5f}}));
    // The model never leaves its pile on a refusal; only the view flies home, and the order
    // returns from the drag's 100 to the card's place, 1.
    EXPECT_EQ(five->Pile, &table.tableau(3));
    ASSERT_TRUE(table.StepUntilLanded());
    EXPECT_EQ(view->transform()->position(), home);
    EXPECT_EQ(five->Order.Value(), 1);
}

TEST(CardInputTest, AFaceDownCardStartsNoDrag) {
    CardTable table;
    ASSERT_TRUE(table.Deal());
    Card* buried = table.tableau(6).Cards.front();
    CardPresenter* view = table.factory->ViewOf(buried);
    engine::PointerEventData pointer = table.PointerAt(view->transform()->position());
    // Set to false beforehand, so that a refused start which wrote true here would be noticed at
    // the end.
    view->canDrag = false;
    view->OnBeginDrag(pointer);
    EXPECT_FALSE(buried->IsDragged);
    EXPECT_FALSE(table.game().isDragOne);
    EXPECT_FALSE(view->canDrag) << "left as it was";
}

}  // namespace
}  // namespace solitaire_test
