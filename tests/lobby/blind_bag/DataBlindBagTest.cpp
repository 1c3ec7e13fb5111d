// The blind bag's draws on a seeded random source: the first bag's frame, the pity counters, the
// weights, and the rows that take no part (a mini-game not in the build, an empty table).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "lobby/blind_bag/DataBlindBag.h"
#include "support/TestState.h"

namespace {

using LobbyDecoration::TypeReward;

// Exercises the draw itself, without a screen, on small tables built row by row through this
// helper. GetRandomItem reads FirstBlindBox and the stored per-rarity counters, forces a rarity
// whose limit has been reached, and otherwise picks by weight among the rows whose games are
// present. The fixture resets the stored state, the clock and the random seed for each test, so
// the order and share of draws can be checked. Tests of ordinary draws first mark the first bag as
// used.
ItemGet Row(TypeReward kind, TypeRare rare, float percent, const std::string& name = "") {
    return {kind, percent, name, "", rare};
}

class DataBlindBagTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::ResetForTest(20261228, {2026, 12, 28, 10, 0, 0});
        engine::Log::SetEnabled(true);
        // The sink captures this fixture, so TearDown has to remove it before the object is
        // destroyed.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        test_support::ResetAfterTest();
    }
    static void PastFirstBag() { engine::Prefs::SetInt("FirstBlindBox", 1); }
    // The rarities of `bags` draws in a row.
    static std::vector<TypeRare> Draw(const DataBlindBag& data, int bags) {
        std::vector<TypeRare> rares;
        for (int i = 0; i < bags; ++i) {
            auto item = data.GetRandomItem();
            EXPECT_TRUE(item.has_value());
            rares.push_back(item ? item->typeRare : TypeRare::COMMON);
        }
        return rares;
    }
    std::vector<std::string> logs;
};

constexpr TypeRare C = TypeRare::COMMON, R = TypeRare::RARE, E = TypeRare::EPIC;

// The draw reads FirstBlindBox but does not set it, so repeated calls take the first-bag path
// again. RARE is one short of its limit of 5 by 2 draws, and yet its counter must stay at 2.
TEST_F(DataBlindBagTest, TheFirstBagGivesTheFirstFrameRowAndLeavesTheCountersAlone) {
    DataBlindBag data;
    data.itemGets = {Row(TypeReward::STAR, C, 90), Row(TypeReward::FRAME, E, 1, "first frame"),
                     Row(TypeReward::FRAME, R, 1, "second frame")};
    data.limitOpen = {3, 5, 15};
    engine::Prefs::SetInt("ItemGet_RARE", 2);
    for (int bag = 0; bag < 3; ++bag) {
        auto item = data.GetRandomItem();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->nameItem, "first frame") << "while FirstBlindBox stays 0";
    }
    EXPECT_EQ(DataBlindBag::GetNumGet(TypeRare::RARE), 2);
    EXPECT_EQ(DataBlindBag::GetNumGet(TypeRare::COMMON), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("ItemGet_EPIC"));
}

// The first-bag rule needs a frame row; when there is none, the draw must go on to the weights
// instead of returning nothing.
TEST_F(DataBlindBagTest, WithoutAFrameRowTheFirstBagIsAnOrdinaryDraw) {
    DataBlindBag data;
    data.itemGets = {Row(TypeReward::STAR, C, 1)};
    auto item = data.GetRandomItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->typeReward, TypeReward::STAR);
}

struct PityCase {
    const char* name;
    std::vector<int> limits;
    std::vector<TypeRare> expected;
};
// The limits are indexed by rarity: entry 0 for COMMON, 1 for RARE, 2 for EPIC. A rarity is forced
// when its count of bags since it last came, plus the present one, reaches its limit.
class PityTest : public DataBlindBagTest, public ::testing::WithParamInterface<PityCase> {};

// Commons weigh so much that only pity brings the others.
TEST_P(PityTest, ARarityIsForcedAtItsLimit) {
    const PityCase c = GetParam();
    DataBlindBag data;
    // The weights differ by a factor of 1e12, so a RARE or EPIC in the result can be put down to
    // pity.
    data.itemGets = {Row(TypeReward::STAR, C, 1e6f), Row(TypeReward::AVATAR, R, 1e-6f),
                     Row(TypeReward::FRAME, E, 1e-6f)};
    data.limitOpen = c.limits;
    PastFirstBag();
    EXPECT_EQ(Draw(data, static_cast<int>(c.expected.size())), c.expected);
}
// In the second case both rarities are due at the third bag and EPIC goes first. RARE then stands
// at 3 and comes at the fourth, which resets it. EPIC is due again at the sixth bag and RARE
// follows at the seventh.
INSTANTIATE_TEST_SUITE_P(
    Cases, PityTest,
    ::testing::Values(PityCase{"LimitThreeForcesTheThird", {1000, 3}, {C, C, R, C, C, R, C, C, R, C}},
                      PityCase{"AHigherRarityDelaysTheLower", {1000, 3, 3}, {C, C, E, R, C, E, R, C, E, R}},
                      PityCase{"LimitOneForcesEveryBag", {1000, 1}, {R, R, R, R}},
                      PityCase{"NoEntryNoPity", {1000}, {C, C, C, C, C, C}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataBlindBagTest, TheCountersMoveWithEveryDraw) {
    DataBlindBag data;
    data.itemGets = {Row(TypeReward::STAR, C, 1), Row(TypeReward::AVATAR, R, 1e-6f)};
    data.limitOpen = {1000, 4};
    PastFirstBag();
    Draw(data, 2);
    EXPECT_EQ(DataBlindBag::GetNumGet(C), 0);
    EXPECT_EQ(DataBlindBag::GetNumGet(R), 2);
    EXPECT_EQ(DataBlindBag::GetNumGet(E), 2) << "a rarity with no row counts too";
    // With a limit of 4 and a count of 3, the next bag is the fourth and must be RARE. That draw
    // resets RARE to 0 and raises COMMON from 0 to 1.
    DataBlindBag::SetNumGet(R, 3);
    EXPECT_EQ(Draw(data, 1), (std::vector<TypeRare>{R}));
    EXPECT_EQ(DataBlindBag::GetNumGet(R), 0);
    EXPECT_EQ(DataBlindBag::GetNumGet(C), 1);
}

TEST_F(DataBlindBagTest, ADueRarityWithoutRowsLeavesTheDrawToTheWeights) {
    DataBlindBag data;
    data.itemGets = {Row(TypeReward::STAR, C, 1)};
    // RARE and the rarities above it are due at each bag but have no rows. Forcing one would leave
    // nothing to pick, so the draw must fall back to the weights.
    data.limitOpen = {1000, 1, 1, 1};
    PastFirstBag();
    EXPECT_EQ(Draw(data, 3), (std::vector<TypeRare>{C, C, C}));
}

TEST_F(DataBlindBagTest, TheWeightsShareTheDraws) {
    DataBlindBag data;
    // The weights add up to 100, so the expected shares are 0.7, 0.2 and 0.1. Over 10000 draws the
    // tolerance of 0.02 allows 200 either way.
    data.itemGets = {Row(TypeReward::STAR, C, 70, "a"), Row(TypeReward::AVATAR, C, 20, "b"),
                     Row(TypeReward::FRAME, C, 10, "c")};
    PastFirstBag();
    std::map<std::string, int> counts;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) ++counts[data.GetRandomItem()->nameItem];
    EXPECT_NEAR(counts["a"] / double(kDraws), 0.7, 0.02);
    EXPECT_NEAR(counts["b"] / double(kDraws), 0.2, 0.02);
    EXPECT_NEAR(counts["c"] / double(kDraws), 0.1, 0.02);
}

TEST_F(DataBlindBagTest, NothingToDrawGivesNoPrize) {
    DataBlindBag empty;
    // Checked on both paths, before and after the first bag is marked as used, since each must
    // cope with an empty table.
    EXPECT_FALSE(empty.GetRandomItem());
    PastFirstBag();
    EXPECT_FALSE(empty.GetRandomItem());
    // Every row belongs to a mini-game not in this build.
    DataBlindBag absent;
    absent.itemGets = {Row(TypeReward::KLONDLIKE_HINT, C, 10), Row(TypeReward::DOREMI_THEME, R, 10)};
    // Limits of 1 make both rarities due at once, so pity must not bring back rows that were left
    // out.
    absent.limitOpen = {1, 1};
    EXPECT_FALSE(absent.GetRandomItem());
    EXPECT_FALSE(engine::Prefs::HasKey("ItemGet_COMMON")) << "no draw, no count";
}

TEST_F(DataBlindBagTest, RowsOfGamesNotInTheBuildTakeNoPart) {
    DataBlindBag data;
    // If the music box row counted, its weight would crowd out the stars. The RARE limit of 1
    // likewise tries to force the chicken skin, whose game is absent too.
    data.itemGets = {Row(TypeReward::MUSIC_BOX_SKIN, C, 1e6f), Row(TypeReward::STAR, C, 1, "stars"),
                     Row(TypeReward::CHICKEN_SKIN, R, 1)};
    data.limitOpen = {1000, 1};
    PastFirstBag();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(data.GetRandomItem()->nameItem, "stars");
}

TEST_F(DataBlindBagTest, TheShippedTableLoadsWithEveryKindAndTheDefaultPrices) {
    auto data = LoadDataBlindBag();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.empty()) << logs.front();
    EXPECT_EQ(data->priceStampUnpack, 20);
    EXPECT_EQ(data->priceStampUnpackX10, 95);
    // An ASSERT, because the entries up to index 3 are read next.
    ASSERT_EQ(data->limitOpen.size(), static_cast<size_t>(kRarities));
    EXPECT_EQ(data->limitOpen[1], 5);
    EXPECT_EQ(data->limitOpen[2], 15);
    EXPECT_EQ(data->limitOpen[3], 40);
    // The maps are keyed by kind and rarity, so their sizes count the distinct values that occur,
    // however many rows share one.
    std::map<int, int> kinds, rares;
    for (const ItemGet& item : data->itemGets) {
        ++kinds[static_cast<int>(item.typeReward)];
        ++rares[static_cast<int>(item.typeRare)];
        EXPECT_FALSE(item.nameItem.empty());
    }
    EXPECT_EQ(kinds.size(), 15u) << "every kind";
    EXPECT_EQ(rares.size(), static_cast<size_t>(kRarities));
    EXPECT_EQ(data->spriteThemeDoReMi.size(), data->skinDoReMiGift.size());
    EXPECT_EQ(data->spriteAnimalSound.size(), data->skinAnimalSoundGift.size());
}

TEST_F(DataBlindBagTest, GiftCountersKeepATotalPerTheme) {
    // The setter stores the total it is given and does not add to it, so a caller that gives one
    // more must read the old total first. A theme without a stored value reads as 0.
    DataBlindBag::SetGiftThemeDoReMi(2, DataBlindBag::GetGiftThemeDoReMi(2) + 1);
    DataBlindBag::SetGiftThemeAS(1, 3);
    EXPECT_EQ(engine::Prefs::GetInt("GIFT_DO_RE_MI_2"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("GIFT_ANIMAL_SOUND_1"), 3);
    EXPECT_EQ(DataBlindBag::GetGiftThemeDoReMi(3), 0);
}

}  // namespace
