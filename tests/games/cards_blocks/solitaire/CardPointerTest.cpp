// Cards under a real pointer: the table camera's collider ray caster on the cards' layer routes a tap on
// the stock's top card and a drag of a column's card to their views, as the player's finger does.
#include <gtest/gtest.h>

#include "CardTable.h"
#include "engine/input/Input.h"
#include "engine/physics/ColliderInput.h"
#include "engine/render/Screen.h"

namespace solitaire_test {
namespace {

// Sends pointer positions through the input system instead of calling the views' handlers, so the
// conversion to the screen, the ray cast, the layer mask and the routing of events are tested
// together. A test first adds the ray caster to the table's camera, then turns world points into
// screen points, injects them and steps frames so that they are delivered. That order matters,
// because adding the ray caster also sets the camera's size, on which the conversion depends.
class CardPointerTest : public ::testing::Test {
protected:
    // The screen size is fixed because the camera's conversion to pixels depends on it.
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        engine::Input::EnsureInstalled();
    }
    static engine::Vector2 Screen(CardTable& table, engine::Vector3 world) {
        const engine::Vector3 at = table.camera->WorldToScreenPoint(world);
        return {at.x, at.y};
    }
    // The injected state is followed by at least one frame, so a press and the release after it
    // are seen as two separate changes.
    static void Pointer(engine::Vector2 at, bool down, int frames = 1) {
        engine::Input::InjectPointer(at, down);
        engine::Runtime::StepFrames(frames);
    }
    static engine::ColliderRaycaster2D* CardRaycaster(CardTable& table) {
        auto* raycaster = table.camera->gameObject()->AddComponent<engine::ColliderRaycaster2D>();
        // The mask has one bit per layer, so only colliders on the cards' layer can be hit.
        raycaster->eventMask = 1 << CardPresenter::kLayer;
        table.camera->orthographicSize = 6.2f;
        return raycaster;
    }
};

TEST_F(CardPointerTest, ATapOnTheStockDrawsItsTopCardNotTheOneBeneath) {
    CardTable table;
    CardRaycaster(table);
    ASSERT_TRUE(table.Deal());
    // Card and count are read before the tap: the first tells which card was drawn, the second
    // that exactly one was.
    Card* top = table.stock().TopCard();
    const size_t stockBefore = table.stock().Cards.size();
    const engine::Vector2 at = Screen(table, top->Position.Value());
    Pointer(at, true);
    Pointer(at, false);
    EXPECT_EQ(table.waste().TopCard(), top);
    EXPECT_EQ(table.stock().Cards.size(), stockBefore - 1);
}

TEST_F(CardPointerTest, AFingerDragsAColumnsCardOntoAnotherColumn) {
    CardTable table;
    CardRaycaster(table);
    ASSERT_TRUE(table.ClearTable());
    Card* queen = table.card(Suit::Heart, Type::Queen);
    Card* king = table.card(Suit::Club, Type::King);
    table.Place(table.tableau(1), {table.card(Suit::Club, Type::Two), queen}, 1);
    table.Place(table.tableau(5), {king});
    ASSERT_TRUE(table.StepUntilLanded());

    const engine::Vector3 from = queen->Position.Value();
    const engine::Vector3 to = table.tableau(5).Position + engine::Vector3{0.2f, -1.2f, 0};
    Pointer(Screen(table, from), true);
    // The pointer travels in sixths of the way, held down throughout. The first step turns the
    // press into a drag.
    for (int step = 1; step <= 6; ++step)
        Pointer(Screen(table, engine::Vector3::Lerp(from, to, static_cast<float>(step) / 6)), true);
    EXPECT_TRUE(queen->IsDragged);
    // The card keeps its offset from where the drag began, one step past the press.
    const float lag = (to.x - from.x) / 6;
    // The drag starts with the pointer one sixth along and the card still at its start, so the
    // five remaining steps carry the card five sixths of the way.
    EXPECT_NEAR(table.view(Suit::Heart, Type::Queen)->transform()->position().x, to.x - lag, 0.05f);
    Pointer(Screen(table, to), false);
    EXPECT_EQ(queen->Pile, &table.tableau(5));
    EXPECT_FALSE(table.game().isDragOne);
    ASSERT_TRUE(table.StepUntilLanded());
    EXPECT_EQ(table.view(Suit::Heart, Type::Queen)->transform()->position(), queen->Position.Value());
    // Taking the Queen away leaves the Two on top of its column, and that turns it.
    EXPECT_TRUE(table.card(Suit::Club, Type::Two)->IsFaceUp) << "the card beneath turned up";
}

TEST_F(CardPointerTest, WithTheRaycasterOffCardsTakeNoTouch) {
    CardTable table;
    engine::ColliderRaycaster2D* raycaster = CardRaycaster(table);
    ASSERT_TRUE(table.Deal());
    // The tap below is the one that draws in the first test, so a card that stays in the stock
    // shows that touches reach cards only through the ray caster.
    raycaster->SetEnabled(false);
    Card* top = table.stock().TopCard();
    const engine::Vector2 at = Screen(table, top->Position.Value());
    Pointer(at, true);
    Pointer(at, false);
    EXPECT_EQ(top->Pile, &table.stock());
}

}  // namespace
}  // namespace solitaire_test
