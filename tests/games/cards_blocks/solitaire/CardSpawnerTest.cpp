// The card views' pool and spawner: the 52 views in suit and rank order, the shell's lists, the hint's
// see-through copies, and a pool that keeps the scene's object count level over deals and hints.
#include <gtest/gtest.h>

#include "CardTable.h"

namespace solitaire_test {
namespace {

// Counts direct children only, so a card view is one here however many objects hang below it.
// CountObjects is the one that goes all the way down.
int ChildCount(const engine::GameObject* object) {
    return object->transform()->childCount();
}

// Relies on InitGame, run in the CardTable constructor, having spawned the cards. The order
// matters beyond this test, because CardTable::view finds a view by its index alone.
TEST(CardSpawnerTest, SpawnAllMakesTheCardsInSuitAndRankOrderAndListsThemForTheShell) {
    CardTable table;
    const auto& views = table.spawner->Cards();
    ASSERT_EQ(views.size(), 52u);
    EXPECT_EQ(views.front()->gameObject()->name, "Card_Spade_Ace");
    EXPECT_EQ(views.back()->gameObject()->name, "Card_Diamond_King");
    // The index is suit times 13 plus rank, so the last Spade is at 12 and the second suit starts
    // at 13.
    EXPECT_EQ(views[13]->gameObject()->name, "Card_Club_Ace");
    ASSERT_EQ(table.game().Cards.size(), 52u);
    // Compares addresses: the game's list must hold the very model inside the view, not an equal
    // card.
    EXPECT_EQ(table.game().CardsSave.front(), &views.front()->card());

    ASSERT_EQ(table.shell->Cards.size(), 4u);
    for (int suit = 0; suit < 4; ++suit) {
        ASSERT_EQ(table.shell->Cards[suit].size(), 13u);
        for (int type = 0; type < 13; ++type) {
            const Card& card = table.shell->Cards[suit][type]->card();
            EXPECT_EQ(card.Suit, static_cast<Suit>(suit));
            EXPECT_EQ(card.Type, static_cast<Type>(type));
        }
    }
    // Together these show that the 52 views made ahead were exactly enough: none was added and
    // none is left over.
    EXPECT_EQ(ChildCount(table.cardParentAll.get()), 52) << "made in advance under the card parent";
    EXPECT_EQ(table.factory->IdleCount(), 0);
}

// Runs the factory alone with empty References, so making, taking and returning views must work
// without a game, config or card data.
TEST(CardSpawnerTest, TheFactoryMakesViewsAheadGrowsWhenEmptyAndGoesWithItsViews) {
    engine::GameObject* parent = engine::GameObject::Create("_cardParentAll");
    auto factory = std::make_unique<CardPresenter::Factory>(parent->transform(), CardPresenter::References{});
    EXPECT_EQ(factory->MadeCount(), 52);
    EXPECT_EQ(factory->IdleCount(), 52);
    for (const auto& view : factory->AllViews()) EXPECT_FALSE(view->gameObject()->activeSelf());

    std::vector<CardPresenter*> taken;
    // Takes one view more than the 52 made ahead. All ask for the same card, so the pool may not
    // share one view between equal cards.
    for (int i = 0; i < 53; ++i) taken.push_back(factory->Create(Suit::Heart, Type::Two));
    EXPECT_EQ(factory->MadeCount(), 53) << "one more when the pool is empty";
    EXPECT_TRUE(taken.back()->gameObject()->activeSelf());
    EXPECT_TRUE(taken.back()->IsSpawned());

    factory->Despawn(taken.back());
    EXPECT_EQ(factory->IdleCount(), 1);
    EXPECT_FALSE(taken.back()->gameObject()->activeSelf());
    // A second return must change nothing. If the view were listed as idle twice, two later Create
    // calls would get the same view.
    factory->Despawn(taken.back());
    EXPECT_EQ(factory->IdleCount(), 1) << "an idle view is not given back twice";
    EXPECT_EQ(factory->Create(Suit::Club, Type::Six), taken.back()) << "reused";
    EXPECT_EQ(factory->MadeCount(), 53);

    // The third argument sets how many views are made ahead, here one instead of 52. Its single
    // idle view explains the count of 1 below, which would be 2 if the foreign view were accepted.
    CardPresenter::Factory other(parent->transform(), {}, 1);
    other.Despawn(taken.front());
    EXPECT_EQ(other.IdleCount(), 1) << "a view of another pool is ignored";
    EXPECT_TRUE(taken.front()->IsSpawned());

    // All 53 views are out at this point, so dropping the factory must remove spawned views as
    // well as idle ones.
    factory.reset();
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(ChildCount(parent), 1) << "only the other pool's view is left";
    engine::DestroyImmediate(parent);
}

// Follows one copy through its whole life: made over the original, sent off, faded out, given back
// and used again.
TEST(CardSpawnerTest, AHintCopyShowsItsCardInNoPileAndFadesOutAtTheEndOfItsFlight) {
    CardTable table;
    ASSERT_TRUE(table.Deal());
    Card* original = table.tableau(3).TopCard();
    ASSERT_TRUE(original->IsFaceUp);
    // All 52 views are in use after a deal, so the first copy has to make the pool grow by one.
    const int madeBefore = table.factory->MadeCount();

    const std::vector<Card*>& copies = table.spawner->MakeCopies({original});
    ASSERT_EQ(copies.size(), 1u);
    Card* copy = copies[0];
    CardPresenter* copyView = table.factory->ViewOf(copy);
    ASSERT_NE(copyView, nullptr);
    EXPECT_EQ(table.factory->MadeCount(), madeBefore + 1);
    EXPECT_TRUE(copyView->isMakeCopy);
    EXPECT_EQ(copy->Pile, nullptr);
    EXPECT_EQ(copy->Suit, original->Suit);
    EXPECT_EQ(copy->Type, original->Type);
    EXPECT_TRUE(copy->IsFaceUp);
    EXPECT_EQ(copy->Position.Value(), original->Position.Value());
    EXPECT_EQ(copy->Order.Value(), original->Order.Value());
    EXPECT_EQ(copy->Alpha.Value(), 0.5f);
    // No frame has run since MakeCopies, so the view must be put in place at once and not fly
    // there from elsewhere.
    EXPECT_EQ(copyView->transform()->position(), original->Position.Value());
    EXPECT_TRUE(copyView->_front->gameObject()->activeSelf());
    EXPECT_FALSE(copyView->_back->gameObject()->activeSelf());
    EXPECT_EQ(table.spawner->Cards().size(), 52u) << "copies are not among the cards";

    // A value unlike both the copy's starting 0.5 and the opaque 1, so the check in flight can
    // only pass if the layers take their alpha from this field.
    copyView->_defaultAlpha = 0.8f;
    const engine::Vector3 target = original->Position.Value() + engine::Vector3{0, -2, 0};
    // Setting the model's Position is all it takes to start the view's flight.
    copy->Position = target;
    engine::Runtime::StepFrames(2);
    ASSERT_TRUE(copyView->IsMoving());
    for (engine::SpriteRenderer* layer : copyView->FadingLayers())
        EXPECT_EQ(layer->color.a, 0.8f) << layer->gameObject()->name;
    const float flight = table.solitaire->cardConfig.AnimationDurationCopy;
    // Turns seconds into frames at 60 a second. With the two frames already run the flight is just
    // over, while the fade has only begun, so the front is still partly visible.
    engine::Runtime::StepFrames(static_cast<int>(flight * 60));
    EXPECT_EQ(copyView->transform()->position(), target);
    EXPECT_GT(copyView->_front->color.a, 0.f);
    // 13 frames are about 0.217 s, just past the 0.2 s fade.
    engine::Runtime::StepFrames(13);
    for (engine::SpriteRenderer* layer : copyView->FadingLayers())
        EXPECT_EQ(layer->color.a, 0.f) << "faded out in 0.2 s: " << layer->gameObject()->name;

    table.spawner->Despawn(copy);
    EXPECT_FALSE(copyView->gameObject()->activeSelf());
    EXPECT_FALSE(copyView->isMakeCopy);
    // The returned view is the only idle one, so this call has to pick it. It was left at alpha 0
    // with its copy flag cleared, which makes the opaque check below meaningful.
    const std::vector<Card*>& again = table.spawner->MakeCopies({original});
    EXPECT_EQ(table.factory->ViewOf(again[0]), copyView) << "the next copy reuses the view";
    EXPECT_EQ(table.factory->MadeCount(), madeBefore + 1);
    EXPECT_EQ(copyView->_front->color.a, 1.f) << "a reused view starts opaque";
}

// The backdrop behind a face card is transparent at rest in these two styles, yet has to follow
// the copy's other layers during the flight and vanish with them at the end.
TEST(CardSpawnerTest, CopiesOfFaceCardsInStylesOneAndTwoFadeTheirBackdropToo) {
    for (int style : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << "style " << style);
        CardTable table;
        ASSERT_TRUE(table.ClearTable());
        Card* king = table.card(Suit::Heart, Type::King);
        table.Place(table.tableau(0), {king});
        ASSERT_TRUE(table.StepUntilLanded());
        CardPresenter* copyView = table.factory->ViewOf(table.spawner->MakeCopies({king})[0]);
        copyView->ChangeCardFace(style);
        ASSERT_EQ(copyView->_bgJQK->color.a, 0.f);
        // Moving the model by one unit starts the flight directly, without asking the game for a
        // hint.
        copyView->card().Position = king->Position.Value() + engine::Vector3{1, 0, 0};
        engine::Runtime::StepFrames(2);
        EXPECT_EQ(copyView->_bgJQK->color.a, copyView->_defaultAlpha)
            << "while it flies, like its other layers";
        // One second leaves room for the flight and the fade after it.
        engine::Runtime::StepFrames(60);
        EXPECT_EQ(copyView->_bgJQK->color.a, 0.f);
    }
}

// Covers the spawner's way of emptying the table: its own list is cleared and the whole pool is
// idle again.
TEST(CardSpawnerTest, DespawnAllGivesEveryCardBack) {
    CardTable table;
    table.spawner->DespawnAll();
    EXPECT_TRUE(table.spawner->Cards().empty());
    EXPECT_EQ(table.factory->IdleCount(), 52);
    // The casts choose between the two Despawn overloads, as a bare nullptr would be ambiguous.
    // Either call must leave the pool as it was.
    table.spawner->Despawn(static_cast<CardPresenter*>(nullptr));
    table.spawner->Despawn(static_cast<Card*>(nullptr));
    EXPECT_EQ(table.factory->IdleCount(), 52);
}

// Catches views that are not returned after a hint or a new deal: the object count would then
// climb with each round.
TEST(CardSpawnerTest, ManyDealsAndHintsLeaveTheNumberOfSceneObjectsLevel) {
    CardTable table(11);
    // One round is a new match and three hints, each given 1.5 s to play. It returns false if the
    // deal does not finish in time.
    const auto dealAndHint = [&table] {
        if (!table.Deal()) return false;
        for (int hint = 0; hint < 3; ++hint) {
            table.game().StartRoutine(table.game().TryShowHintAsync());
            engine::Runtime::StepSeconds(1.5);
        }
        return true;
    };
    // The first round is a warm-up that lets the pool grow for copies before the baseline is
    // counted.
    ASSERT_TRUE(dealAndHint());
    const int objects = CountSceneObjects();
    const int made = table.factory->MadeCount();
    EXPECT_GT(made, 52) << "the hints had copies to make";
    for (int round = 0; round < 5; ++round) ASSERT_TRUE(dealAndHint());
    // Only a hint with a longer run than any before may add views, once, to hold its copies.
    const int perView = CountObjects(table.view(Suit::Spade, Type::Ace)->transform());
    // Growth is allowed only as whole views. If the pool went from 55 to 57 and a view had 10
    // objects, the scene would have to hold exactly 20 more.
    const int grown = table.factory->MadeCount() - made;
    EXPECT_EQ(CountSceneObjects(), objects + grown * perView);
    EXPECT_LE(grown, 12);
}

}  // namespace
}  // namespace solitaire_test
