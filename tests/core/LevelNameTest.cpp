// The mini-game ids: their names go into stored keys, so names and values are checked as pinned.
#include <gtest/gtest.h>

#include <set>

#include "core/LevelName.h"

// Checks each pair in both directions, so a changed value and a changed spelling both fail here.
// Ids not in the table, such as 1 to 3, are covered only by the round trip in the next test.
TEST(LevelNameTest, PinnedValuesKeepTheirNames) {
    const std::vector<std::pair<int, const char*>> pinned = {
        {0, "LVL_CUT_NGANG_1"},
        {4, "LVL_EGG"},
        {7, "LVL_HYDRALIC"},
        {14, "LVL_TAP_BOBA"},
        {16, "LVL_TAP_BOMB"},
        {17, "LVL_CHOP_WOOD"},
        {18, "LVL_TAP_DRILl"},
        {19, "LVL_CHARGE_PHONE"},
        {21, "LVL_TAP_NEEDLE"},
        {23, "LVL_TAP_PENCIL"},
        {24, "LVL_CATCH_CANDY"},
        {27, "LVL_TAP_COOKIE"},
        {28, "LVL_CATCH_CUBE"},
        {29, "LVL_TAP_RING"},
        {31, "LVL_MINECRAFT"},
        {35, "LVL_TAP_ALL"},
        {38, "LVL_DROP_TOY"},
        {39, "LVL_PIN_WOOD"},
        {41, "LVL_CONNECT_DOT"},
        {42, "LVL_DOREMI"},
        {43, "LVL_ONELINE"},
        {44, "LVL_VEROZARUVUVOV"},
        {45, "LVL_ANIMALSOUND"},
        {46, "LVL_STICKBRIDGES"},
        {47, "LVL_BLOCK_BLAST"},
        {48, "LVL_FACE_PUZZLE"},
        {50, "LVL_MUSIC_BOX"},
        {51, "LVL_CHICKEN_FLY"},
        {52, "LVL_ELASTIC_VOICE"},
        {55, "LVL_ELASTIC_ANIMAL"},
        {56, "LVL_KLONDLIKE_SOLI"},
        {57, "LVL_BRAINROT"},
        {59, "LVL_BRAINROT_MINIGAMES"},
        {60, "LVL_BRAINROT_BATTLE"},
        {-1, "NONE"},
    };
    for (const auto& [value, name] : pinned) {
        EXPECT_EQ(ToString(static_cast<LEVEL_NAME>(value)), name) << value;
        // Has to be an ASSERT: the next line dereferences the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(ParseLevelName(name).has_value()) << name;
        EXPECT_EQ(ToInt(*ParseLevelName(name)), value) << name;
    }
}

TEST(LevelNameTest, EveryValueHasOneUniqueNameThatParsesBack) {
    std::set<std::string> names;
    // Starts at -1 because NONE also has a name and has to survive the round trip like the games.
    for (int value = -1; value <= kLevelNameLast; ++value) {
        auto level = LevelNameFromValue(value);
        ASSERT_TRUE(level.has_value()) << value;
        std::string name = ToString(*level);
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(ParseLevelName(name), level) << name;
    }
    // The extra one is NONE: 61 games with values 0 to 60 give 62 names.
    EXPECT_EQ(names.size(), static_cast<size_t>(kLevelNameCount + 1));
}

TEST(LevelNameTest, UnknownNamesAndValues) {
    EXPECT_FALSE(ParseLevelName("LVL_TAP_DRILL").has_value()) << "names are case-sensitive";
    EXPECT_FALSE(ParseLevelName("").has_value());
    // 61 and -2 are the nearest values outside the valid range of -1 to 60, so an off-by-one at
    // either end shows up.
    EXPECT_FALSE(LevelNameFromValue(61).has_value());
    EXPECT_FALSE(LevelNameFromValue(-2).has_value());
    // The cast skips the check in LevelNameFromValue. ToString then falls back to the number's
    // digits instead of failing.
    EXPECT_EQ(ToString(static_cast<LEVEL_NAME>(77)), "77");
}
