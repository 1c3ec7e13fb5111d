// The cards drawn offscreen without pictures: ranks as text in their suit colour, suits as polygons,
// the face cards, the six backs, the three face styles and a hint glow. SEROLIN_KEEP_SHOTS=DIR keeps them.
#include <gtest/gtest.h>

#include "CardTable.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "games/cards_blocks/solitaire/CardArt.h"
#include "support/Sandbox.h"
#include "support/Shots.h"

namespace solitaire_test {
namespace {

constexpr int kWidth = 540, kHeight = 960;

class CardScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(kWidth, kHeight);
        ASSERT_TRUE(engine::Renderer::InitOffscreen(kWidth, kHeight));
    }
    engine::OffscreenPainter& Shoot(const std::string& name) {
        engine::Renderer::Render();
        test_support::SaveShot(dir.Path(), name);
        return *engine::Renderer::offscreen();
    }
    engine::Color32 PixelAt(CardTable& table, engine::Vector3 world) {
        const engine::Vector3 screen = table.camera->WorldToScreenPoint(world);
        return engine::Renderer::offscreen()->GetPixel(static_cast<int>(screen.x),
                                                       static_cast<int>(screen.y));
    }
    test_support::TempDir dir{"solitaire-card-shots"};
};

TEST_F(CardScreenshotTest, FacesBacksAndStylesReadWithoutPictures) {
    CardTable table;
    table.camera->orthographicSize = 6.2f;
    ASSERT_TRUE(table.ClearTable());
    const std::vector<std::vector<std::pair<Suit, Type>>> columns = {
        {{Suit::Spade, Type::King}, {Suit::Heart, Type::Queen}, {Suit::Club, Type::Jack}},
        {{Suit::Diamond, Type::Ten}, {Suit::Club, Type::Nine}},
        {{Suit::Heart, Type::Ace}},
        {{Suit::Club, Type::King}, {Suit::Diamond, Type::Queen}, {Suit::Spade, Type::Jack}},
        {{Suit::Spade, Type::Seven}, {Suit::Heart, Type::Six}},
        {{Suit::Diamond, Type::Eight}},
        {{Suit::Heart, Type::King}, {Suit::Spade, Type::Queen}, {Suit::Heart, Type::Jack}},
    };
    for (size_t column = 0; column < columns.size(); ++column) {
        Card* back = table.card(static_cast<Suit>(column % 4), static_cast<Type>(1 + column));
        table.Place(table.tableau(static_cast<int>(column)), {back}, 1);
        table.view(back->Suit, back->Type)->ChangeCardBack(static_cast<int>(column % 6));
        for (const auto& [suit, type] : columns[column]) {
            Card* card = table.card(suit, type);
            table.Place(table.tableau(static_cast<int>(column)), {card});
        }
    }
    table.Place(table.foundation(0), {table.card(Suit::Club, Type::Ace)});
    table.Place(table.foundation(1),
                {table.card(Suit::Diamond, Type::Ace), table.card(Suit::Diamond, Type::Two)});
    table.card(Suit::Diamond, Type::Two)->ShowHintLight(true);
    ASSERT_TRUE(table.StepUntilLanded());
    engine::Runtime::StepFrames(40);  // the flips end

    Shoot("solitaire_cards_style0");
    // The face of a red card is light with a red mark; a back is its colour.
    const engine::Vector3 heartAce = table.card(Suit::Heart, Type::Ace)->Position.Value();
    const engine::Color32 paper = PixelAt(table, heartAce + engine::Vector3{0.3f, -0.1f, 0});
    EXPECT_GT(paper.r, 200);
    EXPECT_GT(paper.g, 200);
    const engine::Color32 mark = PixelAt(table, heartAce + engine::Vector3{0, -0.4f, 0});
    EXPECT_GT(mark.r, 150);
    EXPECT_LT(mark.g, 80) << "the big heart in the middle";
    const engine::Color32 back =
        PixelAt(table, table.tableau(2).Cards.front()->Position.Value() + engine::Vector3{0.35f, 0.68f, 0});
    const engine::Color32 expected = engine::Color32::From(CardArt::BackColor(2));
    EXPECT_NEAR(back.g, expected.g, 12);

    for (int style : {1, 2}) {
        for (const auto& view : table.spawner->Cards()) view->ChangeCardFace(style);
        Shoot("solitaire_cards_style" + std::to_string(style));
    }
}

}  // namespace
}  // namespace solitaire_test
