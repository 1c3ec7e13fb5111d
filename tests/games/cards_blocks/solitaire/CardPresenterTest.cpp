// The card view: its name and drawing orders, the flip, the flight and its end, the refusal shake, the
// landing bursts, the face styles and backs, and the stored choices it cannot use.
#include <gtest/gtest.h>

#include <cmath>

#include "CardTable.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"

namespace solitaire_test {
namespace {

// Changes fields of a card's model and checks what its view makes of them: drawing orders, flips,
// flights, shakes, bursts, sprites and the collider. The view reacts as soon as a field is
// assigned, but its tweens advance only while frames are stepped, so the tests turn seconds into
// frames at 60 a second. Each test works on a fresh CardTable. Warnings are gathered through a log
// sink that refers to the fixture and is taken away again after the test.
constexpr float kFrame = 1.f / 60;

int Frames(float seconds) {
    // Rounded, not cut off: 0.4 s divided by the float frame time may come out just under 24, and
    // truncation would lose a frame.
    return static_cast<int>(std::lround(seconds / kFrame));
}

// Degrees about the view axis, from -180 to 180.
float RotationZ(const CardPresenter* view) {
    // An angle of 355 becomes -5, so a swing to the other side reads as negative and not as a
    // large positive turn.
    float z = view->transform()->localEulerAngles().z;
    while (z > 180) z -= 360;
    while (z < -180) z += 360;
    return z;
}

class CardPresenterTest : public ::testing::Test {
protected:
    // The sink captures this fixture, so it must be gone before the fixture is destroyed, even
    // when a test stops early.
    void TearDown() override { engine::Log::SetSink(nullptr); }
    // Only starts the capture: warnings logged from here on are added to the member list, which
    // the test reads later.
    std::vector<std::string> CaptureWarnings() {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& text) {
            if (level == engine::Log::Level::Warn) warnings.push_back(text);
        });
        return {};
    }
    // Grows until it is cleared, so a test that captures more than once has to empty it in
    // between.
    std::vector<std::string> warnings;
};

TEST_F(CardPresenterTest, AViewIsNamedAfterItsCardAndLayersItsSpritesByOrder) {
    CardTable table;
    CardPresenter* view = table.view(Suit::Heart, Type::Queen);
    EXPECT_EQ(view->gameObject()->name, "Card_Heart_Queen");
    EXPECT_EQ(table.view(Suit::Spade, Type::Ace)->gameObject()->name, "Card_Spade_Ace");

    // The base is ten times the order, here 30, and the upper layers add 1 to 3. The highest, 33,
    // stays under the base 40 of a card with the next order, so layers of two cards never
    // interleave.
    view->UpdateOrder(3);
    EXPECT_EQ(view->_back->sortingOrder, 30);
    EXPECT_EQ(view->_front->sortingOrder, 30);
    EXPECT_EQ(view->_lightHint->sortingOrder, 30);
    for (auto* layer : {view->_type.get(), view->_suit1.get(), view->_suit2.get(), view->_bgJQK.get()})
        EXPECT_EQ(layer->sortingOrder, 31) << layer->gameObject()->name;
    EXPECT_EQ(view->_suitJQK->sortingOrder, 32);
    EXPECT_EQ(view->_lightFirework->sortingOrder, 33);
    // The base of 10000 also lies above a dragged or flying card, whose order of 100 gives 1000.
    view->UpdateLayerEnd();
    EXPECT_EQ(view->_front->sortingOrder, 10000);
    EXPECT_EQ(view->_lightFirework->sortingOrder, 10003);

    // The model's order drives them.
    engine::Runtime::StepFrames(1);
    // No frame is stepped after the assignment, so the layers must follow at once: 7 * 10 + 2 =
    // 72.
    view->card().Order = 7;
    EXPECT_EQ(view->_suitJQK->sortingOrder, 72);
}

TEST_F(CardPresenterTest, EveryObjectOfAViewLiesOnTheCardsLayer) {
    CardTable table;
    CardPresenter* view = table.view(Suit::Club, Type::Five);
    // A stack of transforms still to visit, beginning with the view's root, reaches descendants at
    // any depth without recursion.
    std::vector<engine::Transform*> open{view->transform()};
    int objects = 0;
    while (!open.empty()) {
        engine::Transform* at = open.back();
        open.pop_back();
        ++objects;
        EXPECT_EQ(at->gameObject()->layer, CardPresenter::kLayer) << at->HierarchyPath();
        for (engine::Transform* child : at->children()) open.push_back(child);
    }
    // Guards the walk itself: if it found only the root, the layer checks above would pass while
    // saying little.
    EXPECT_GE(objects, 11);
    EXPECT_EQ(engine::Physics2D::NameToLayer("Interactable"), CardPresenter::kLayer);
}

TEST_F(CardPresenterTest, AFlipTurnsTheCardEdgeOnAndOnlyWhenTheSideDiffers) {
    CardTable table;
    engine::Runtime::StepFrames(1);
    CardPresenter* view = table.view(Suit::Club, Type::Nine);
    Card& card = view->card();
    ASSERT_TRUE(view->_back->gameObject()->activeSelf());
    // The back is already showing, so this assignment must start no tween; CanFlip is true only
    // for the side that is hidden.
    card.IsFaceUp = false;
    EXPECT_FALSE(view->IsFlipping()) << "the back is shown already";
    EXPECT_FALSE(view->CanFlip(false));
    EXPECT_TRUE(view->CanFlip(true));

    card.IsFaceUp = true;
    ASSERT_TRUE(view->IsFlipping());
    // A flip has two halves: the card narrows to its edge, changes sides, then widens again.
    const float half = table.solitaire->cardConfig.AnimationDuration * 0.5f;
    // Three frames before the middle the card is nearly edge-on, but its width must not fall below
    // kEdgeOnScale and the old side must still show.
    engine::Runtime::StepFrames(Frames(half) - 3);
    EXPECT_LT(view->transform()->localScale().x, 0.2f);
    EXPECT_GE(view->transform()->localScale().x, CardPresenter::kEdgeOnScale);
    EXPECT_TRUE(view->_back->gameObject()->activeSelf()) << "the side changes edge-on";
    // Four more frames end one frame past the middle, where the sides have just been exchanged.
    engine::Runtime::StepFrames(4);
    EXPECT_TRUE(view->_front->gameObject()->activeSelf());
    EXPECT_FALSE(view->_back->gameObject()->activeSelf());
    // With the second half added, 2 * Frames(half) + 1 frames have run, one more than the flip
    // takes, so the scale must be exactly 1 again.
    engine::Runtime::StepFrames(Frames(half));
    EXPECT_FALSE(view->IsFlipping());
    EXPECT_EQ(view->transform()->localScale(), (engine::Vector3{1, 1, 1}));

    card.IsFaceUp = false;  // the same tween again
    EXPECT_TRUE(view->IsFlipping());
    engine::Runtime::StepFrames(Frames(2 * half) + 1);
    EXPECT_TRUE(view->_back->gameObject()->activeSelf());
}

TEST_F(CardPresenterTest, ATinyMoveDoesNotAnimateAndAFlightEasesOutToItsTarget) {
    CardTable table;
    engine::Runtime::StepFrames(1);
    ASSERT_TRUE(table.ClearTable());
    CardPresenter* view = table.view(Suit::Spade, Type::Four);
    Card& card = view->card();
    const engine::Vector3 start = view->transform()->position();

    // A step this small starts no flight and does not even shift the view, but it must still
    // report isMoveDone, or whoever waits for the card would wait for ever.
    card.Position = start + engine::Vector3{0.002f, 0.002f, 0};  // 0.000008 squared
    EXPECT_FALSE(view->IsMoving());
    EXPECT_TRUE(card.isMoveDone);
    EXPECT_EQ(view->transform()->position(), start);

    const engine::Vector3 target = start + engine::Vector3{2, -1, 0};
    card.Position = target;
    EXPECT_TRUE(view->IsMoving());
    EXPECT_FALSE(card.isMoveDone);
    const float duration = table.solitaire->cardConfig.AnimationDuration;
    // At half time out-quad gives 1 - 0.5 * 0.5 = 0.75, so 1.5 of the 2 units in x are covered.
    // The tolerance of 0.02 allows for the duration not being a whole number of frames.
    engine::Runtime::StepFrames(Frames(duration / 2));
    const engine::Vector3 midway = view->transform()->position();
    EXPECT_NEAR(midway.x, start.x + 2 * 0.75f, 0.02f) << "out-quad: three quarters of the way at half time";
    // The extra frame carries the tween past its end, where the view must sit exactly on the
    // target.
    engine::Runtime::StepFrames(Frames(duration / 2) + 1);
    EXPECT_EQ(view->transform()->position(), target);
    EXPECT_TRUE(card.isMoveDone);
}

TEST_F(CardPresenterTest, ARetargetedFlightStartsWhereTheCardIsAndFliesOverTheTable) {
    CardTable table;
    ASSERT_TRUE(table.ClearTable());
    Card* seven = table.card(Suit::Heart, Type::Seven);
    table.Place(table.tableau(0), {table.card(Suit::Club, Type::Two), seven});
    ASSERT_TRUE(table.StepUntilLanded());
    CardPresenter* view = table.view(Suit::Heart, Type::Seven);

    table.tableau(4).AddCard(seven);  // now the only card there
    // Five frames leave the card in mid-flight, so the next AddCard has to redirect a running
    // tween.
    engine::Runtime::StepFrames(5);
    const engine::Vector3 caught = view->transform()->position();
    table.tableau(5).AddCard(seven);
    // The order is held in two values during a flight: 100 is in force, and OrderToRestore keeps
    // the 0 that the card, first in its new pile, gets on landing.
    EXPECT_EQ(seven->OrderToRestore, 0);
    EXPECT_EQ(seven->Order.Value(), 100) << "drawn over the table while it flies";
    EXPECT_EQ(view->_front->sortingOrder, 1000);
    engine::Runtime::StepFrames(1);
    const engine::Vector3 next = view->transform()->position();
    // Both targets lie to the right of column 0, so a flight restarted from its first beginning
    // would put the card left of where it was caught.
    EXPECT_GT(next.x, caught.x) << "on from where it was caught, not from where the first flight began";
    EXPECT_LT(next.x, table.tableau(5).Position.x);
    ASSERT_TRUE(table.StepUntilLanded());
    // Even the first card of a pile is set off from the pile's position by one Depth in z, and by
    // nothing in x and y.
    const engine::Vector3 landing = table.tableau(5).Position + engine::Vector3{0, 0, -Pile::Depth};
    EXPECT_EQ(view->transform()->position(), landing);
    EXPECT_EQ(seven->Order.Value(), 0);
}

TEST_F(CardPresenterTest, AnAceLandingPlaysItsOwnBurstAndASevenTheSuitsBurstMovedToIt) {
    CardTable table;
    ASSERT_TRUE(table.ClearTable());
    Card* ace = table.card(Suit::Club, Type::Ace);
    table.Place(table.tableau(2), {ace});
    ASSERT_TRUE(table.StepUntilLanded());
    // Drops the sounds of the setup, so that the counts below belong to this landing alone.
    table.audio.sfx.clear();

    // The move marks the card with isPlayFx; the landing plays the burst and clears the mark, so
    // it plays once.
    table.game().MoveCard(ace, &table.foundation(1));
    EXPECT_TRUE(ace->isPlayFx);
    ASSERT_TRUE(table.StepUntilLanded());
    CardPresenter* aceView = table.view(Suit::Club, Type::Ace);
    EXPECT_TRUE(aceView->fxFoundation->IsAlive());
    EXPECT_FALSE(ace->isPlayFx);
    EXPECT_EQ(table.audio.Count("etfx_explosion_scan"), 1);
    EXPECT_EQ(table.audio.sfx.back(), (PlayedSound{"etfx_explosion_scan", 0.75f}));
    // An Ace uses the burst of its own view, so the shared ones, one per suit, must stay idle.
    for (const auto& burst : table.shell->fxDone) EXPECT_FALSE(burst->IsAlive());

    // Two to Six are already up; the Seven lands on them.
    for (Type type : {Type::Two, Type::Three, Type::Four, Type::Five, Type::Six})
        table.foundation(1).AddCard(table.card(Suit::Club, type));
    Card* seven = table.card(Suit::Club, Type::Seven);
    seven->IsFaceUp = true;
    table.tableau(6).AddCard(seven);
    ASSERT_TRUE(table.StepUntilLanded());
    // The Seven has just landed in a column, so the list is emptied before the move that counts.
    table.audio.sfx.clear();
    table.game().MoveCard(seven, &table.foundation(1));
    ASSERT_TRUE(table.StepUntilLanded());
    // The shared bursts are indexed by the suit's enum value, so their order has to match the
    // enum.
    engine::ParticleSystem* clubs = table.shell->fxDone[static_cast<size_t>(Suit::Club)].get();
    EXPECT_TRUE(clubs->IsAlive());
    // One burst serves the whole suit, so it must be moved to the card that landed before it
    // plays.
    EXPECT_EQ(clubs->transform()->position(), table.view(Suit::Club, Type::Seven)->transform()->position());
    EXPECT_FALSE(table.view(Suit::Club, Type::Seven)->fxFoundation->IsAlive());
    EXPECT_EQ(table.audio.Count("etfx_explosion_minimagic"), 1);
    EXPECT_EQ(table.audio.sfx.back(), (PlayedSound{"etfx_explosion_minimagic", 0.75f}));
    EXPECT_FALSE(table.shell->fxDone[static_cast<size_t>(Suit::Heart)]->IsAlive());
}

TEST_F(CardPresenterTest, TheRefusalShakeSwingsBothWaysAndComesToRest) {
    CardTable table;
    engine::Runtime::StepFrames(1);
    CardPresenter* view = table.view(Suit::Diamond, Type::Jack);
    // The shake exists from the start but waits paused; a refusal only has to play it.
    ASSERT_TRUE(view->card().shakeSequence.IsActive());
    EXPECT_FALSE(view->card().shakeSequence.IsPlaying()) << "made paused";
    EXPECT_NEAR(view->card().shakeSequence.Duration(), 0.4f, 1e-4f);

    view->card().ShakeCard();
    float highest = 0, lowest = 0;
    // Frames(0.4f) is 24, so 26 frames cover the whole shake and two at rest. The extremes are
    // gathered frame by frame because a peak can fall between two frames, hence the slack of 0.3
    // degrees.
    for (int frame = 0; frame < Frames(0.4f) + 2; ++frame) {
        engine::Runtime::StepFrames(1);
        highest = std::max(highest, RotationZ(view));
        lowest = std::min(lowest, RotationZ(view));
    }
    EXPECT_NEAR(highest, 5, 0.3f);
    EXPECT_NEAR(lowest, -5, 0.3f);
    EXPECT_NEAR(RotationZ(view), 0, 1e-3f);
    view->card().ShakeCard();  // kept, so it plays again
    // Six frames are 0.1 s, a quarter of the shake, so a second run must show a visible angle by
    // now.
    engine::Runtime::StepFrames(6);
    EXPECT_GT(std::fabs(RotationZ(view)), 0.1f);
}

// What one card must show in one face style. The places are the x and y of each layer relative to
// the card.
struct FaceCase {
    int style;
    Suit suit;
    Type type;
    std::string rank;
    engine::Vector2 rankAt;
    std::string smallSuit;
    engine::Vector2 smallAt;
    std::string big;  // the big suit mark, or the face-card picture
    engine::Vector2 bigAt;
    std::string front;
};

TEST_F(CardPresenterTest, EachFaceStyleDrawsItsSpritesAtItsPlaces) {
    // The rows cover number and face cards in each style. Suits are numbered Spade 1, Club 2,
    // Heart 3, Diamond 4, and the pictures by colour as well as rank: the Queen of Spades is 2,
    // the Queen of Hearts 5. Places can depend on the rank too: in style 1 the Ten sits at x
    // -0.253 and the Three at -0.304.
    const std::vector<FaceCase> cases = {
        {0,
         Suit::Spade,
         Type::Five,
         "soli_face0_rank_5",
         {-0.364f, 0.64f},
         "soli_face0_suit_1",
         {0.354f, 0.623f},
         "soli_face0_suit_1",
         {0, -0.4f},
         "soli_face0_front"},
        {0,
         Suit::Heart,
         Type::King,
         "soli_face0_rank_13",
         {-0.364f, 0.64f},
         "soli_face0_suit_3",
         {0.354f, 0.623f},
         "soli_face0_jqk_6",
         {0, 0},
         "soli_face0_front"},
        {1,
         Suit::Diamond,
         Type::Ten,
         "soli_face1_rank_10",
         {-0.253f, 0.589f},
         "soli_face1_suit_small_4",
         {0.286f, 0.606f},
         "soli_face1_suit_big_4",
         {0, -0.327f},
         "soli_face1_front"},
        {1,
         Suit::Club,
         Type::Three,
         "soli_face1_rank_3",
         {-0.304f, 0.585f},
         "soli_face1_suit_small_2",
         {0.286f, 0.606f},
         "soli_face1_suit_big_2",
         {0, -0.362f},
         "soli_face1_front"},
        {1,
         Suit::Spade,
         Type::Queen,
         "soli_face1_rank_12",
         {-0.253f, 0.589f},
         "soli_face1_suit_small_1",
         {0.286f, 0.606f},
         "soli_face1_jqk_2",
         {0, -0.075f},
         "soli_face1_front"},
        {2,
         Suit::Heart,
         Type::Queen,
         "soli_face2_rank_red_12",
         {-0.24f, 0.585f},
         "soli_face2_suit_3",
         {0.314f, 0.569f},
         "soli_face2_jqk_5",
         {0, -0.1f},
         "soli_face2_front_red"},
        {2,
         Suit::Club,
         Type::Jack,
         "soli_face2_rank_black_11",
         {-0.3f, 0.585f},
         "soli_face2_suit_2",
         {0.314f, 0.569f},
         "soli_face2_jqk_1",
         {0, -0.1f},
         "soli_face2_front_black"},
        {2,
         Suit::Diamond,
         Type::Two,
         "soli_face2_rank_red_2",
         {-0.3f, 0.585f},
         "soli_face2_suit_4",
         {0.314f, 0.569f},
         "soli_face2_suit_4",
         {0, -0.327f},
         "soli_face2_front_red"},
    };
    CardTable table;
    // Leaves out z, as the table above gives places in the plane only.
    const auto at = [](const engine::SpriteRenderer* layer) {
        const engine::Vector3 p = layer->transform()->localPosition();
        return engine::Vector2{p.x, p.y};
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "style " << c.style << " " << SuitName(c.suit) << " " << TypeName(c.type));
        CardPresenter* view = table.view(c.suit, c.type);
        view->ChangeCardFace(c.style);
        EXPECT_EQ(view->faceStyle(), c.style);
        EXPECT_EQ(view->_type->sprite, c.rank);
        EXPECT_EQ(at(view->_type.get()), c.rankAt);
        EXPECT_EQ(view->_type->color, Card::DefaultColors()[static_cast<size_t>(c.suit)]);
        EXPECT_EQ(view->_suit1->sprite, c.smallSuit);
        EXPECT_EQ(at(view->_suit1.get()), c.smallAt);
        EXPECT_EQ(view->_front->sprite, c.front);
        // Relies on the enum running upwards with Jack, Queen and King at its end.
        const bool isFaceCard = c.type >= Type::Jack;
        EXPECT_EQ(view->_suit2->gameObject()->activeSelf(), !isFaceCard);
        EXPECT_EQ(view->_bgJQK->gameObject()->activeSelf(), isFaceCard);
        EXPECT_EQ(view->_suitJQK->gameObject()->activeSelf(), isFaceCard);
        // A number card shows its big suit mark and a face card its picture. They are different
        // layers, only one of which is active, so the row's big entry is compared with that one.
        const engine::SpriteRenderer* big = isFaceCard ? view->_suitJQK.get() : view->_suit2.get();
        EXPECT_EQ(big->sprite, c.big);
        EXPECT_EQ(at(big), c.bigAt);
        if (isFaceCard) {
            // The picture's background stays active on face cards in all three styles, but only
            // style 0 lets it be seen; the others make it transparent.
            EXPECT_EQ(view->_bgJQK->color.a, c.style == 0 ? 1.f : 0.f);
        }
    }
    CardPresenter* view = table.view(Suit::Spade, Type::Five);
    // Style 2 is set first so that keeping the old style can be told apart from falling back to
    // style 0.
    view->ChangeCardFace(2);
    view->ChangeCardFace(3);
    EXPECT_EQ(view->faceStyle(), 2) << "an unknown style changes nothing";
    EXPECT_EQ(view->_front->sprite, "soli_face2_front_black");
}

TEST_F(CardPresenterTest, StoredChoicesOutsideTheListsGiveStyleAndBackZero) {
    struct Stored {
        int face, back;
        int wantFace, wantBack;
        int wantWarnings;
    };
    // The rows take valid choices, values past the end and negative ones. Back 6 is just past the
    // six backs and 5 is the last valid one. A bad face and a bad back warn separately, hence 2.
    for (const Stored& stored :
         {Stored{2, 3, 2, 3, 0}, Stored{7, 6, 0, 0, 2}, Stored{-1, -4, 0, 0, 2}, Stored{1, 5, 1, 5, 0}}) {
        SCOPED_TRACE(::testing::Message() << "face " << stored.face << ", back " << stored.back);
        // The choices must be stored before the table is built, because its views read them as
        // they are made.
        engine::Prefs::SetInt("CurrentSoliCardFace", stored.face);
        engine::Prefs::SetInt("CurrentSoliCardBack", stored.back);
        // The list outlives a pass of the loop, so the last row's warnings would otherwise be
        // counted again.
        warnings.clear();
        CaptureWarnings();
        CardTable table;
        engine::Log::SetSink(nullptr);
        CardPresenter* view = table.view(Suit::Heart, Type::Six);
        EXPECT_EQ(view->faceStyle(), stored.wantFace);
        EXPECT_EQ(view->backIndex(), stored.wantBack);
        EXPECT_EQ(view->_back->sprite, "soli_back_" + std::to_string(stored.wantBack));
        // Each of the 52 views checks the choices for itself, so two bad values give 2 * 52 = 104
        // warnings.
        EXPECT_EQ(warnings.size(), static_cast<size_t>(stored.wantWarnings * 52)) << "once per card";
    }
}

TEST_F(CardPresenterTest, ChangingTheBackTakesItsEntryAndAnUnknownEntryGivesBackZero) {
    CardTable table;
    CardPresenter* view = table.view(Suit::Club, Type::King);
    view->ChangeCardBack(4);
    EXPECT_EQ(view->_back->sprite, "soli_back_4");
    // Capture starts only now, so the single warning expected below must come from the call that
    // follows.
    CaptureWarnings();
    view->ChangeCardBack(6);
    EXPECT_EQ(view->_back->sprite, "soli_back_0");
    EXPECT_EQ(view->backIndex(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "solitaire: card back 6 is not one of the 6 backs; back 0 is used");

    // With one entry left, index 3 is out of range and entry 0 is used. That entry now names
    // "soli_back_2", which shows that the fallback goes through the list and not to a fixed name.
    table.data.spritesCardBack = {"soli_back_2"};  // a shorter list than the one stored against
    view->ChangeCardBack(3);
    EXPECT_EQ(view->_back->sprite, "soli_back_2");
}

TEST_F(CardPresenterTest, VisibilityInteractabilityAndTheModelsAlpha) {
    CardTable table;
    engine::Runtime::StepFrames(1);
    CardPresenter* view = table.view(Suit::Spade, Type::Eight);
    Card& card = view->card();
    // Visibility works on each renderer's enabled switch, which is separate from the active state
    // that flips and face styles use, so layers that are inactive are checked as well.
    card.IsVisible = false;
    for (auto* layer :
         {view->_back.get(), view->_front.get(), view->_type.get(), view->_suit1.get(), view->_suit2.get(),
          view->_suitJQK.get(), view->_bgJQK.get(), view->_lightFirework.get()})
        EXPECT_FALSE(layer->enabled()) << layer->gameObject()->name;
    EXPECT_TRUE(view->_lightHint->enabled()) << "the hint glow keeps its own switch";
    card.IsVisible = true;
    EXPECT_TRUE(view->_back->enabled());

    EXPECT_TRUE(view->_collider->enabled());
    // A card is made untouchable by switching off its collider, which leaves a ray cast nothing to
    // hit.
    card.IsInteractable = false;
    EXPECT_FALSE(view->_collider->enabled());
    card.IsInteractable = true;
    EXPECT_TRUE(view->_collider->enabled());

    card.Alpha = 0.2f;
    EXPECT_EQ(view->_back->color.a, 1.f) << "the model's alpha is not shown";
}

TEST_F(CardPresenterTest, TheColliderFollowsTheView) {
    CardTable table;
    ASSERT_TRUE(table.Deal());
    CardPresenter* view = table.factory->ViewOf(table.tableau(6).TopCard());
    engine::Runtime::StepFrames(2);
    const engine::Vector3 at = view->transform()->position();
    // The bounds are compared with the view's position, not the model's, because a finger has to
    // hit the card where it is drawn.
    const engine::Rect bounds = view->_collider->bounds();
    EXPECT_NEAR(bounds.center().x, at.x, 1e-3f);
    EXPECT_NEAR(bounds.center().y, at.y, 1e-3f);
    EXPECT_NEAR(bounds.width, 1.f, 0.03f) << "a thin skin round the box";
}

}  // namespace
}  // namespace solitaire_test
