// The cards' art without pictures: what each sprite name stands for, and a layer that draws it.
#include <gtest/gtest.h>

#include <cmath>

#include "games/cards_blocks/solitaire/Card.h"
#include "games/cards_blocks/solitaire/CardArt.h"

namespace {

// Checks how CardArt reads a sprite's name and what it draws for it. RankOf and SuitOf turn the
// number in a name into an index from 0, or -1 when the name does not carry that mark. Knows must
// accept the names held by the three style configurations, and Pieces gives the text or polygons
// behind a name. The tests call static functions only and share no state, so they can run in any
// order.
TEST(CardArtTest, RankAndSuitNamesOfEveryStyleAreRead) {
    struct Case {
        std::string sprite;
        int rank, suit;
    };
    // Numbers in the names count from 1 and the results from 0, so "soli_face1_rank_10" gives rank
    // 9 and, being no suit mark, suit -1. The last four rows must give -1 twice: rank 14 and suit
    // 0 lie just outside the ranges, and the other two names carry neither mark.
    for (const Case& c : std::vector<Case>{{"soli_face0_rank_1", 0, -1},
                                           {"soli_face1_rank_10", 9, -1},
                                           {"soli_face2_rank_red_13", 12, -1},
                                           {"soli_face2_rank_black_11", 10, -1},
                                           {"soli_face0_suit_1", -1, 0},
                                           {"soli_face1_suit_big_4", -1, 3},
                                           {"soli_face1_suit_small_2", -1, 1},
                                           {"soli_face2_suit_3", -1, 2},
                                           {"soli_face0_rank_14", -1, -1},
                                           {"soli_face0_suit_0", -1, -1},
                                           {"soli_back_3", -1, -1},
                                           {"rank_5", -1, -1}}) {
        EXPECT_EQ(CardArt::RankOf(c.sprite), c.rank) << c.sprite;
        EXPECT_EQ(CardArt::SuitOf(c.sprite), c.suit) << c.sprite;
    }
    // RankText takes the index from 0, so 13 is one past the King and gives no text.
    EXPECT_EQ(CardArt::RankText(0), "A");
    EXPECT_EQ(CardArt::RankText(9), "10");
    EXPECT_EQ(CardArt::RankText(12), "K");
    EXPECT_EQ(CardArt::RankText(13), "");
}

TEST(CardArtTest, EveryNameTheCardsUseStandsForADrawing) {
    std::vector<std::string> names;
    const Card::Config style0;
    const Card::DataCard1 style1;
    const Card::DataCard2 style2;
    // The braces hold addresses, so the lists are not copied, but they must share one type for
    // this loop to compile.
    for (const auto* list :
         {&style0.SuitSprites, &style0.TypeSprites, &style0.BgSpritesJQK, &style0.SuitSpritesJQK,
          &style1.SuitSpritesBig, &style1.SuitSpritesSmall, &style1.TypeSprites, &style1.SuitSpritesJQK,
          &style2.SuitSprites, &style2.TypeSpritesBlack, &style2.TypeSpritesRed, &style2.SuitSpritesJQK,
          &style2.CardBG})
        names.insert(names.end(), list->begin(), list->end());
    // Styles 0 and 1 have a single front name, while style 2 keeps a list, taken in above.
    names.push_back(style0.CardBG);
    names.push_back(style1.CardBG);
    for (int back = 0; back < 6; ++back) names.push_back("soli_back_" + std::to_string(back));
    names.push_back("soli_light_hint");
    names.push_back("soli_light_firework");
    for (const std::string& name : names) EXPECT_TRUE(CardArt::Knows(name)) << name;
    // Without a refused name, a Knows that accepted everything would pass.
    EXPECT_FALSE(CardArt::Knows("soli_bg_game_0"));
    EXPECT_FALSE(CardArt::Knows(""));
}

TEST(CardArtTest, RanksAreTextAndSuitsArePolygonsInTheirColour) {
    const auto rank = CardArt::Pieces("soli_face1_rank_10", {0.3f, 0.3f});
    ASSERT_EQ(rank.size(), 1u);
    EXPECT_EQ(rank[0].kind, CardArt::Piece::Kind::Text);
    EXPECT_EQ(rank[0].text, "10");
    EXPECT_EQ(rank[0].color, engine::Color::white()) << "the layer's tint gives the suit colour";

    // A size of 0.2 leaves 0.1 on either side of the centre; the extra 1e-4 only absorbs float
    // rounding.
    const auto heart = CardArt::Pieces("soli_face0_suit_3", {0.2f, 0.2f});
    ASSERT_FALSE(heart.empty());
    for (const auto& piece : heart) {
        EXPECT_EQ(piece.kind, CardArt::Piece::Kind::Polygon);
        EXPECT_GT(piece.color.r, 0.5f) << "red";
        for (engine::Vector2 p : piece.points) {
            EXPECT_LE(std::fabs(p.x), 0.1f + 1e-4f);
            EXPECT_LE(std::fabs(p.y), 0.1f + 1e-4f);
        }
    }
    const auto club = CardArt::Pieces("soli_face2_suit_2", {0.2f, 0.2f});
    ASSERT_FALSE(club.empty());
    EXPECT_LT(club[0].color.r, 0.5f) << "black";
    EXPECT_GE(CardArt::SuitOutline(3, {1, 1}).size(), 4u);
}

TEST(CardArtTest, EachBackHasItsOwnColour) {
    // Starting b at a + 1 compares each pair once and never a back with itself: 15 pairs for six
    // backs.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_NE(CardArt::BackColor(a), CardArt::BackColor(b)) << a << " " << b;
    const auto back = CardArt::Pieces("soli_back_2", {1, 1.44f});
    // This must stop the test when it fails, because the next line reads the second piece.
    ASSERT_GE(back.size(), 2u);
    EXPECT_EQ(back[1].color, CardArt::BackColor(2));
}

}  // namespace
