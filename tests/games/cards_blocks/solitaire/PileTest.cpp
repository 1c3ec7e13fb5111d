// The cards and piles: which card a pile takes, which of its cards stay drawn, where each one sits.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/Pile.h"

namespace {

using Suit = Card::Suits;
using Type = Card::Types;
using Arrangement = Pile::CardArrangement;
using PileType = Pile::PileType;

// Supplies cards and piles without a game around them, so each test builds just the layout it
// needs.
class PileTest : public ::testing::Test {
protected:
    // Returns a plain pointer to a card that the fixture owns. The same suit and type can be made
    // more than once, as nothing here keeps a deck of unique cards.
    Card* Make(Suit suit, Type type, bool faceUp = true) {
        cards_.push_back(std::make_unique<Card>());
        Card* card = cards_.back().get();
        card->Init(suit, type);
        card->IsFaceUp = faceUp;
        return card;
    }
    // The pile is returned empty, and tests add cards once it sits in its own variable. A card's
    // Pile pointer holds the address of its pile, so that address should be final before cards go
    // in.
    Pile MakePile(PileType type, Arrangement arrangement, engine::Vector3 at = {1, 2, 0}) {
        Pile pile;
        pile.Init(type, arrangement, at);
        return pile;
    }
    // Holding the cards by unique_ptr keeps their addresses fixed while the vector grows. As a
    // fixture member it also outlives the piles local to a test.
    std::vector<std::unique_ptr<Card>> cards_;
};

// Asks both questions of each card: CanAddCard looks at the card together with what lies on it,
// CanAddOneCard at the card by itself.
TEST_F(PileTest, APileTakesOnlyTheCardsItsRuleAllows) {
    struct Case {
        const char* label;
        PileType pile;
        std::vector<std::pair<Suit, Type>> lying;  // bottom to top
        Suit suit;
        Type type;
        // When false, a Two of Spades is laid on the tested card in its source pile, so the card
        // would bring another one along.
        bool onTopOfItsPile;
        bool accepted;
        // Can be true where accepted is false: a foundation's test of the single card ignores the
        // cards lying on it. In these rows it is false for the tableau, the stock and the waste.
        bool acceptedAsOneCard;
    };
    // An empty tableau takes a King of either colour, and otherwise a card one lower in the other
    // colour, with or without cards on it. A foundation starts with an Ace and goes up by one in
    // its suit. The 5 of Hearts goes on the 4 when it is on top, but not with the Two of Spades on
    // it. Stock and waste refuse even an Ace or a King.
    const std::vector<Case> cases = {
        {"empty tableau, a Queen", PileType::Tableau, {}, Suit::Heart, Type::Queen, true, false, false},
        {"empty tableau, a black King", PileType::Tableau, {}, Suit::Spade, Type::King, true, true, false},
        {"empty tableau, a red King", PileType::Tableau, {}, Suit::Diamond, Type::King, true, true, false},
        {"red 7 on black 8",
         PileType::Tableau,
         {{Suit::Club, Type::Eight}},
         Suit::Heart,
         Type::Seven,
         true,
         true,
         false},
        {"red 7 on black 8, under a run",
         PileType::Tableau,
         {{Suit::Club, Type::Eight}},
         Suit::Heart,
         Type::Seven,
         false,
         true,
         false},
        {"red 7 on red 8",
         PileType::Tableau,
         {{Suit::Diamond, Type::Eight}},
         Suit::Heart,
         Type::Seven,
         true,
         false,
         false},
        {"6 on 8",
         PileType::Tableau,
         {{Suit::Club, Type::Eight}},
         Suit::Heart,
         Type::Six,
         true,
         false,
         false},
        {"empty foundation, an Ace", PileType::Foundation, {}, Suit::Club, Type::Ace, true, true, true},
        // The card put on the tested card is always the Two of Spades.
        {"empty foundation, an Ace under its suit's Two",
         PileType::Foundation,
         {},
         Suit::Spade,
         Type::Ace,
         false,
         true,
         true},
        {"empty foundation, an Ace under another suit's Two",
         PileType::Foundation,
         {},
         Suit::Club,
         Type::Ace,
         false,
         false,
         true},
        {"empty foundation, a Two", PileType::Foundation, {}, Suit::Club, Type::Two, true, false, false},
        {"4 of Hearts takes the 5 on top",
         PileType::Foundation,
         {{Suit::Heart, Type::Four}},
         Suit::Heart,
         Type::Five,
         true,
         true,
         true},
        {"4 of Hearts, the 5 under another card",
         PileType::Foundation,
         {{Suit::Heart, Type::Four}},
         Suit::Heart,
         Type::Five,
         false,
         false,
         true},
        {"4 of Hearts, the 5 of Diamonds",
         PileType::Foundation,
         {{Suit::Heart, Type::Four}},
         Suit::Diamond,
         Type::Five,
         true,
         false,
         false},
        {"4 of Hearts, the 6 of Hearts",
         PileType::Foundation,
         {{Suit::Heart, Type::Four}},
         Suit::Heart,
         Type::Six,
         true,
         false,
         false},
        {"stock", PileType::Stock, {}, Suit::Heart, Type::Ace, true, false, false},
        {"waste", PileType::Waste, {}, Suit::Heart, Type::King, true, false, false},
    };
    for (const Case& c : cases) {
        Pile target = MakePile(c.pile, Arrangement::Stack);
        // AddCard does not apply the rule under test. That is why an Eight or a Four can be laid
        // straight on an empty pile to set up the row.
        for (auto [suit, type] : c.lying) target.AddCard(Make(suit, type));
        // The tested card is put in a pile of its own because what lies on it is known through
        // that pile.
        Pile source = MakePile(PileType::Tableau, Arrangement::Waterfall);
        Card* card = Make(c.suit, c.type);
        source.AddCard(card);
        if (!c.onTopOfItsPile) source.AddCard(Make(Suit::Spade, Type::Two));
        EXPECT_EQ(target.CanAddCard(card), c.accepted) << c.label;
        EXPECT_EQ(target.CanAddOneCard(card), c.acceptedAsOneCard) << c.label;
    }
    Pile tableau = MakePile(PileType::Tableau, Arrangement::Waterfall);
    EXPECT_FALSE(tableau.CanAddCard(nullptr));
}

// An Ace with cards lying on it, in the piles real play leaves: one foundation's run moved whole to an
// empty one is taken; the same Ace picked up from a tableau where another suit's Ace came to lie on
// its Two is refused, since the foundation would hold two suits (a foundation's own test of the card
// alone still says yes).
TEST_F(PileTest, AnEmptyFoundationTakesAnAceWithItsOwnRunOnIt) {
    struct Case {
        const char* label;
        bool fromTableau;  // the Ace and its Two went down on a red Two, and a red Ace on them
        // The fixture reuses this for the tableau case too, where 1 puts just the Two on the Ace
        // before both move across.
        int run;           // cards of its suit on the Ace (foundation case)
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"an Ace alone", false, 0, true},
        {"an Ace with its Two and Three, from a foundation", false, 2, true},
        {"an Ace carrying another suit's Ace on its Two", true, 1, false},
    };
    for (const Case& c : cases) {
        Pile from = MakePile(PileType::Foundation, Arrangement::Stack);
        Card* ace = Make(Suit::Spade, Type::Ace);
        from.AddCard(ace);
        // Starts at 1 because the Ace has value 0 in the enum. A run of 2 therefore adds the Two
        // and the Three.
        for (int i = 1; i <= c.run; ++i) from.AddCard(Make(Suit::Spade, static_cast<Type>(i)));
        Pile tableau = MakePile(PileType::Tableau, Arrangement::Waterfall);
        // Builds the refused case by moves that are themselves allowed, and asserts each of them.
        // From bottom to top the tableau ends as Two of Hearts, Ace of Spades, Two of Spades, Ace
        // of Diamonds, so lifting the black Ace would bring the red one along.
        if (c.fromTableau) {
            tableau.AddCard(Make(Suit::Heart, Type::Two));
            std::vector<Card*> run = from.SplitAt(ace);
            ASSERT_TRUE(tableau.CanAddCard(ace)) << c.label;
            tableau.AddCards(&run);
            Card* redAce = Make(Suit::Diamond, Type::Ace);
            ASSERT_TRUE(tableau.CanAddCard(redAce)) << c.label;
            tableau.AddCard(redAce);
        }
        // A fresh foundation, so the answer depends only on the Ace and the cards on it. The
        // single-card test says yes in all three cases.
        Pile empty = MakePile(PileType::Foundation, Arrangement::Stack);
        EXPECT_EQ(empty.CanAddCard(ace), c.accepted) << c.label;
        EXPECT_TRUE(empty.CanAddOneCard(ace)) << c.label;
    }
}

// Two cards stay drawn so that one is already there beneath the top card when that is taken away.
TEST_F(PileTest, AStackShowsItsTwoTopCards) {
    Pile pile = MakePile(PileType::Foundation, Arrangement::Stack);
    std::vector<Card*> five;
    for (int i = 0; i < 5; ++i) five.push_back(Make(Suit::Club, static_cast<Type>(i)));
    pile.AddCards(five);
    // Lists visibility from bottom to top, and checks for each card on the way that it can be
    // touched exactly when it is drawn.
    auto shown = [&pile] {
        std::vector<bool> out;
        for (const Card* card : pile.Cards) {
            EXPECT_EQ(card->IsVisible.Value(), card->IsInteractable.Value());
            out.push_back(card->IsVisible);
        }
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false, true, true}));
    // Removing the top card moves the pair down by one: the card at index 2, hidden until now,
    // becomes visible. The removed card also loses its pile.
    pile.RemoveCard(five[4]);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(five[4]->Pile, nullptr);
}

TEST_F(PileTest, AFannedWasteOfTenShowsSixAndFansTheTopThree) {
    Pile waste = MakePile(PileType::Waste, Arrangement::TopThree, {1, 2, 0});
    for (int i = 0; i < 3; ++i) waste.AddCard(Make(Suit::Heart, static_cast<Type>(i)));
    // Offsets from the pile's x, which is 1 here and is subtracted below. With three cards the
    // whole waste is the fan.
    const std::array<float, 3> threeOffsets = {0, 0.3f, 0.6f};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(waste.Cards[i]->Position.Value().x - 1, threeOffsets[i]) << i;

    for (int i = 3; i < 10; ++i) waste.AddCard(Make(Suit::Heart, static_cast<Type>(i)));
    for (int i = 0; i < 10; ++i) {
        const Card* card = waste.Cards[i];
        // Six of ten stay drawn, indexes 4 to 9: the fan of three and three more beneath it.
        EXPECT_EQ(card->IsVisible.Value(), i >= 4) << i;
        EXPECT_EQ(card->IsInteractable.Value(), i >= 4) << i;
        // Only the two top cards are shifted. Index 7 is the first of the fan and has offset 0, so
        // it lies straight on the cards below.
        const float offset = i == 9 ? 0.6f : (i == 8 ? 0.3f : 0.f);
        EXPECT_FLOAT_EQ(card->Position.Value().x - 1, offset) << i;
        EXPECT_FLOAT_EQ(card->Position.Value().y, 2) << i;
        // Each card is 0.005 further along negative z than the one below it, from -0.005 for the
        // first to -0.05 for the tenth. Hidden cards keep their place in this sequence.
        EXPECT_FLOAT_EQ(card->Position.Value().z, -0.005f * (i + 1)) << i;
        EXPECT_EQ(card->Order.Value(), i);
    }
}

// Taking cards off a fanned waste: each removal shows the card that is now the first of the three
// fanned ones (index count - 3 once at least three are left); the cards the window hid below it stay
// hidden, lying beneath it.
TEST_F(PileTest, TakingCardsOffAFannedWasteShowsTheFirstOfItsFannedCards) {
    struct Case {
        int cards;     // put on the waste one by one
        int removals;  // top cards taken off
        std::vector<bool> shown;
    };
    // With 10 cards the window hides indexes 0 to 3. Four removals leave six, and the last of them
    // shows index 6 - 3 = 3, while 0 to 2 stay hidden. Going on to seven removals shows 2, 1 and 0
    // in turn. With 7 cards and one removal, index 3 was already drawn and index 0 stays hidden,
    // so five remain in view and not six.
    const std::vector<Case> cases = {
        {3, 1, {true, true}},
        {4, 1, {true, true, true}},
        {7, 1, {false, true, true, true, true, true}},
        {7, 2, {false, true, true, true, true}},
        {10, 1, {false, false, false, false, true, true, true, true, true}},
        {10, 4, {false, false, false, true, true, true}},
        {10, 7, {true, true, true}},
    };
    for (const Case& c : cases) {
        Pile waste = MakePile(PileType::Waste, Arrangement::TopThree);
        // The cards go on singly, as the case says, so the window of drawn cards moves up with
        // each one before any is taken off.
        for (int i = 0; i < c.cards; ++i) waste.AddCard(Make(Suit::Club, static_cast<Type>(i)));
        for (int i = 0; i < c.removals; ++i) waste.RemoveCard(waste.TopCard());
        std::vector<bool> shown, touchable;
        for (const Card* card : waste.Cards) {
            shown.push_back(card->IsVisible);
            touchable.push_back(card->IsInteractable);
        }
        EXPECT_EQ(shown, c.shown) << c.cards << " cards, " << c.removals << " taken off";
        EXPECT_EQ(touchable, c.shown) << c.cards << " cards, " << c.removals << " taken off";
    }
    Pile waste = MakePile(PileType::Waste, Arrangement::TopThree);
    // With five cards the fan offsets 0.3 and 0.6 belong to indexes 3 and 4. Taking the top one
    // off moves them to 2 and 3, so the cards that remain slide along.
    for (int i = 0; i < 5; ++i) waste.AddCard(Make(Suit::Club, static_cast<Type>(i)));
    const float fan[] = {0, 0, 0.3f, 0.6f};  // four cards left: the two top ones fanned out
    waste.RemoveCard(waste.TopCard());
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(waste.Cards[i]->Position.Value().x - 1, fan[i]) << i;
}

TEST_F(PileTest, ATableauHangsItsCardsShortUnderFaceDownAndLongUnderFaceUp) {
    Pile tableau = MakePile(PileType::Tableau, Arrangement::Waterfall, {0, 1, 0});
    tableau.AddCard(Make(Suit::Spade, Type::Nine, false));
    tableau.AddCard(Make(Suit::Spade, Type::Ten, false));
    tableau.AddCard(Make(Suit::Heart, Type::Eight, true));
    tableau.AddCard(Make(Suit::Club, Type::Seven, true));
    // The gap depends on the card above which the next one is hung: 0.23 under a face-down card,
    // 0.5 under a face-up one. Two face-down cards give 0.23 and 0.46, and the face-up Eight then
    // puts the Seven at 0.46 + 0.5 = 0.96.
    const std::array<float, 4> below = {0, 0.23f, 0.46f, 0.96f};
    for (int i = 0; i < 4; ++i) {
        // Cards hang downwards from the pile's y of 1, so the distance is 1 minus their y. The sum
        // of several gaps carries rounding, hence the tolerance.
        EXPECT_NEAR(1 - tableau.Cards[i]->Position.Value().y, below[i], 1e-5f) << i;
        EXPECT_FLOAT_EQ(tableau.Cards[i]->Position.Value().z, -0.005f * (i + 1)) << i;
        EXPECT_TRUE(tableau.Cards[i]->IsVisible.Value());
    }
}

TEST_F(PileTest, SplitAtGivesTheCardAndTheCardsAboveIt) {
    Pile pile = MakePile(PileType::Tableau, Arrangement::Waterfall);
    std::vector<Card*> five;
    // Counts down from 12 so that ranks fall towards the top. The suit stays the same, which
    // AddCards does not mind.
    for (int i = 0; i < 5; ++i) five.push_back(Make(Suit::Club, static_cast<Type>(12 - i)));
    pile.AddCards(five);
    EXPECT_EQ(pile.SplitAt(five[2]), (std::vector<Card*>{five[2], five[3], five[4]}));
    // A card that is not in this pile, like a null one, gives an empty list and not an error.
    EXPECT_TRUE(pile.SplitAt(Make(Suit::Heart, Type::Ace)).empty());
    EXPECT_TRUE(pile.SplitAt(nullptr).empty());
}

TEST_F(PileTest, AddingACardFromAnotherPileTakesItFromThereFirst) {
    Pile from = MakePile(PileType::Foundation, Arrangement::Stack);
    Pile to = MakePile(PileType::Tableau, Arrangement::Waterfall);
    std::vector<Card*> three;
    for (int i = 0; i < 3; ++i) three.push_back(Make(Suit::Club, static_cast<Type>(i)));
    from.AddCards(three);
    // Guards the later check: in a stack of three the bottom card is hidden, so its becoming
    // visible must come from the removal.
    ASSERT_FALSE(three[0]->IsVisible.Value());
    // The test never removes the card itself. AddCard takes it out of its old pile, which then
    // shows its next card, and gives it the order 0 of a first card in the new pile.
    to.AddCard(three[2]);
    EXPECT_EQ(from.Cards, (std::vector<Card*>{three[0], three[1]}));
    EXPECT_TRUE(three[0]->IsVisible.Value());
    EXPECT_EQ(three[2]->Pile, &to);
    EXPECT_EQ(three[2]->Order.Value(), 0);
    // Null is accepted and ignored, both for a single card and for a list.
    to.AddCard(nullptr);
    to.AddCards(nullptr);
    to.RemoveCard(three[0]);  // not listed here: nothing happens
    EXPECT_EQ(three[0]->Pile, &from);
}

TEST_F(PileTest, WhichCardsCanBePickedUpOrDrawn) {
    Pile waste = MakePile(PileType::Waste, Arrangement::TopThree);
    Card* under = Make(Suit::Heart, Type::Two);
    Card* top = Make(Suit::Heart, Type::Three);
    waste.AddCard(under);
    waste.AddCard(top);
    // On the waste only the top card can be picked up, although the one under it is face up as
    // well.
    EXPECT_FALSE(under->IsMoveable());
    EXPECT_TRUE(top->IsMoveable());

    Pile tableau = MakePile(PileType::Tableau, Arrangement::Waterfall);
    Card* hidden = Make(Suit::Club, Type::Nine, false);
    Card* middle = Make(Suit::Heart, Type::Eight);
    tableau.AddCards(std::vector<Card*>{hidden, middle, Make(Suit::Spade, Type::Seven)});
    EXPECT_FALSE(hidden->IsMoveable());
    // In a tableau being face up is what counts: the Eight can be lifted with the Seven on it,
    // while the face-down Nine cannot.
    EXPECT_TRUE(middle->IsMoveable());
    EXPECT_TRUE(hidden->IsOnBottom());
    EXPECT_FALSE(middle->IsOnTop());

    Pile foundation = MakePile(PileType::Foundation, Arrangement::Stack);
    Card* ace = Make(Suit::Club, Type::Ace);
    foundation.AddCards(std::vector<Card*>{ace, Make(Suit::Club, Type::Two)});
    // A foundation card can be lifted from under another one, unlike a card on the waste.
    EXPECT_TRUE(ace->IsMoveable());

    Pile stock = MakePile(PileType::Stock, Arrangement::Stack);
    Card* stockTop = Make(Suit::Diamond, Type::Ten, false);
    stock.AddCard(stockTop);
    EXPECT_TRUE(stockTop->IsDrawable());
    // Being on top of the stock is not enough to be drawable; the card must also be face down, so
    // turning it over ends that.
    stockTop->Flip();
    EXPECT_FALSE(stockTop->IsDrawable());

    // A card in no pile answers false to all of these questions, so they can be asked without
    // checking for a pile first.
    Card* loose = Make(Suit::Diamond, Type::Jack);
    EXPECT_FALSE(loose->IsMoveable());
    EXPECT_FALSE(loose->IsOnTop());
    EXPECT_FALSE(loose->IsOnBottom());
    EXPECT_FALSE(loose->IsInPile());
}

TEST_F(PileTest, ValuesNamesAndReset) {
    struct Case {
        Type type;
        int value;
    };
    // An Ace counts 11, number cards their number, and the Ten, Jack and King 10 each.
    for (const Case& c : {Case{Type::Ace, 11}, Case{Type::Two, 2}, Case{Type::Ten, 10}, Case{Type::Jack, 10},
                          Case{Type::King, 10}}) {
        EXPECT_EQ(Make(Suit::Club, c.type)->GetValue(), c.value);
    }
    EXPECT_EQ(Make(Suit::Diamond, Type::Queen)->ToString(), "Diamond Queen");
    Pile tableau = MakePile(PileType::Tableau, Arrangement::Waterfall);
    EXPECT_EQ(tableau.ToString(), "Tableau");

    Card* card = Make(Suit::Club, Type::Five);
    tableau.AddCard(card);
    // Sets each field to something other than what Reset gives, so a field that Reset left out
    // would show.
    card->Order = 7;
    card->Alpha = 0.5f;
    card->IsVisible = false;
    card->IsDragged = true;
    card->isMoveAutoFoundation = true;
    card->OrderToRestore = 3;
    // The card lets go of its pile, turns face down and takes the position it is given. The drag
    // and auto-move marks and the saved order are cleared too, so nothing from the last match
    // carries over.
    card->Reset({4, 5, 6});
    EXPECT_EQ(card->Pile, nullptr);
    EXPECT_FALSE(card->IsFaceUp.Value());
    EXPECT_EQ(card->Position.Value(), (engine::Vector3{4, 5, 6}));
    EXPECT_EQ(card->Order.Value(), 0);
    EXPECT_EQ(card->Alpha.Value(), 1.f);
    EXPECT_TRUE(card->IsVisible.Value());
    EXPECT_FALSE(card->IsDragged);
    EXPECT_FALSE(card->isMoveAutoFoundation);
    EXPECT_EQ(card->OrderToRestore, 0);
}

TEST_F(PileTest, MovingAPileRepositionsItsCards) {
    Pile tableau = MakePile(PileType::Tableau, Arrangement::Waterfall, {0, 0, 0});
    tableau.AddCards(std::vector<Card*>{Make(Suit::Club, Type::Nine, false), Make(Suit::Heart, Type::Eight)});
    tableau.UpdatePosition({2, 1, 0});
    // The cards are laid out anew from the pile's new position. The first sits at the pile's x and
    // y, and the second hangs 0.23 lower because the Nine above it is face down.
    EXPECT_EQ(tableau.Cards[0]->Position.Value(), (engine::Vector3{2, 1, -0.005f}));
    EXPECT_NEAR(tableau.Cards[1]->Position.Value().y, 1 - 0.23f, 1e-6f);
}

}  // namespace
