// The cards drawn offscreen without pictures: ranks as text in their suit colour, suits as polygons,
// the face cards, the six backs, the three face styles and a hint glow. SEROLIN_KEEP_SHOTS=DIR keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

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

// The dark pixels of a card's corner suit as drawn: one row of booleans a screen row, from the top.
std::vector<std::vector<bool>> CornerInk(CardTable& table, Card* card) {
    engine::SpriteRenderer* pip = table.view(card->Suit, card->Type)->_suit1.get();
    const engine::Vector3 centre = pip->transform()->position();
    const engine::Vector3 scale = pip->transform()->lossyScale();
    const float hx = pip->size.x * std::fabs(scale.x) / 2, hy = pip->size.y * std::fabs(scale.y) / 2;
    const engine::Vector3 top = table.camera->WorldToScreenPoint(centre + engine::Vector3{-hx, hy, 0});
    const engine::Vector3 bottom = table.camera->WorldToScreenPoint(centre + engine::Vector3{hx, -hy, 0});
    const int x0 = static_cast<int>(std::floor(std::min(top.x, bottom.x))) - 1;
    const int x1 = static_cast<int>(std::ceil(std::max(top.x, bottom.x))) + 1;
    const int y0 = static_cast<int>(std::floor(std::min(top.y, bottom.y))) - 1;
    const int y1 = static_cast<int>(std::ceil(std::max(top.y, bottom.y))) + 1;
    std::vector<std::vector<bool>> rows;
    for (int y = y0; y <= y1; ++y) {
        std::vector<bool> row;
        for (int x = x0; x <= x1; ++x) {
            const engine::Color32 c = engine::Renderer::offscreen()->GetPixel(x, y);
            row.push_back(c.r < 110 && c.g < 110 && c.b < 110);
        }
        rows.push_back(row);
    }
    if (top.y > bottom.y) std::reverse(rows.begin(), rows.end());  // screen y grows upwards
    while (!rows.empty() && std::find(rows.front().begin(), rows.front().end(), true) == rows.front().end())
        rows.erase(rows.begin());
    while (!rows.empty() && std::find(rows.back().begin(), rows.back().end(), true) == rows.back().end())
        rows.pop_back();
    return rows;
}

// The filled runs of a row.
int Runs(const std::vector<bool>& row) {
    int runs = 0;
    for (size_t x = 0; x < row.size(); ++x)
        if (row[x] && (x == 0 || !row[x - 1])) ++runs;
    return runs;
}

// How many ink pixels the upper half of a mark has, row by row, and whether one of those rows breaks
// in two or more pieces (the club's top leaf stands apart from its side leaves; a spade's top is one
// solid point).
struct UpperHalf {
    std::vector<int> widths;
    bool broken = false;
};
UpperHalf Upper(const std::vector<std::vector<bool>>& rows) {
    UpperHalf half;
    for (size_t y = 0; y < rows.size() / 2; ++y) {
        half.widths.push_back(static_cast<int>(std::count(rows[y].begin(), rows[y].end(), true)));
        if (Runs(rows[y]) >= 2) half.broken = true;
    }
    return half;
}

std::string Picture(const std::vector<std::vector<bool>>& rows) {
    std::string text;
    for (const auto& row : rows) {
        for (bool ink : row) text += ink ? '#' : '.';
        text += '\n';
    }
    return text;
}

// The corner suits of a spade and a club tell apart on the narrow phone and the tall one, in each face
// style: the club shows a round top leaf set apart from its side leaves, the spade a single point, and
// the two marks differ in a good share of their pixels. A club of three leaves run together into one
// blob shows no notch and too few differing pixels.
TEST_F(CardScreenshotTest, CornerClubsAndSpadesTellApartOnBothScreenSizes) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        engine::Screen::SetSize(width, height);
        ASSERT_TRUE(engine::Renderer::InitOffscreen(width, height));
        CardTable table;
        table.camera->orthographicSize = 7;  // the shipped table's camera
        ASSERT_TRUE(table.ClearTable());
        Card* spade = table.card(Suit::Spade, Type::Eight);
        Card* club = table.card(Suit::Club, Type::Eight);
        table.Place(table.tableau(2), {spade});
        table.Place(table.tableau(4), {club});
        ASSERT_TRUE(table.StepUntilLanded());
        engine::Runtime::StepFrames(40);
        for (int style : {0, 1, 2}) {
            for (const auto& view : table.spawner->Cards()) view->ChangeCardFace(style);
            engine::Runtime::StepFrames(1);
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            Shoot("solitaire_corner_pips_" + size + "_style" + std::to_string(style));
            const auto spadeInk = CornerInk(table, spade), clubInk = CornerInk(table, club);
            const std::string both = size + " style " + std::to_string(style) + "\nspade\n" +
                                     Picture(spadeInk) + "club\n" + Picture(clubInk);
            ASSERT_GE(spadeInk.size(), 8u) << both;
            ASSERT_GE(clubInk.size(), 8u) << both;
            const UpperHalf spadeTop = Upper(spadeInk);
            EXPECT_FALSE(spadeTop.broken) << both;
            EXPECT_TRUE(std::is_sorted(spadeTop.widths.begin(), spadeTop.widths.end())) << both;
            EXPECT_TRUE(Upper(clubInk).broken) << both;
            // Laid over each other at their top rows, a fifth of the pixels of either differ.
            int differ = 0, any = 0;
            const size_t h = std::max(spadeInk.size(), clubInk.size());
            const size_t w = std::max(spadeInk[0].size(), clubInk[0].size());
            auto at = [](const std::vector<std::vector<bool>>& m, size_t y, size_t x) {
                return y < m.size() && x < m[y].size() && m[y][x];
            };
            for (size_t y = 0; y < h; ++y)
                for (size_t x = 0; x < w; ++x) {
                    const bool a = at(spadeInk, y, x), b = at(clubInk, y, x);
                    any += a || b;
                    differ += a != b;
                }
            EXPECT_GE(differ * 5, any) << both;
        }
    }
}

}  // namespace
}  // namespace solitaire_test
