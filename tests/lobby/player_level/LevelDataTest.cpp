// The authored lobby tables: they cover every mini-game, and what cannot be granted never reaches the
// level-up sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/LevelName.h"
#include "core/data/D_Avatars.h"
#include "core/data/D_Frames.h"
#include "engine/util/Log.h"
#include "lobby/currency/D_Currency.h"
#include "lobby/player_level/D_PlayerLevel.h"

namespace {

// Loads the shipped tables through their own loaders and checks the rules that the rest of the
// lobby relies on, then feeds a faulty table to the same parser. The avatar table is loaded first
// and passed to the level loader, which checks avatar rewards against it. The faulty table shows
// that bad entries are dropped one by one while the good ones survive, and that the drops are
// reported in the log with their place in the table.
TEST(LobbyTablesTest, EveryMiniGamePaysStarsAndExperience) {
    auto stars = LoadDCurrency();
    auto avatars = LoadDAvatars();
    auto levels = LoadDPlayerLevel(avatars.get());
    // Walks the enum by number with both ends included, so a game added between the two bounds
    // fails here until both tables have an entry for it.
    for (int id = kLevelNameFirst; id <= kLevelNameLast; ++id) {
        const auto game = static_cast<LEVEL_NAME>(id);
        ASSERT_TRUE(stars->dictInfo.count(game)) << ToString(game);
        EXPECT_GT(stars->dictInfo.at(game).starEachLevel, 0) << ToString(game);
        auto exp = levels->ExpOf(game);
        ASSERT_TRUE(exp.has_value()) << ToString(game);
        EXPECT_GT(*exp, 0) << ToString(game);
    }
    EXPECT_GE(levels->maxLevel, 9);
}

TEST(LobbyTablesTest, TheRewardedLevelsGiveAvatarsAGameAndTheBlindBags) {
    auto avatars = LoadDAvatars();
    auto levels = LoadDPlayerLevel(avatars.get());
    ASSERT_FALSE(levels->dictRewardLevelBased.empty());
    bool avatar = false, game = false, blindBags = false;
    for (const auto& [level, rewards] : levels->dictRewardLevelBased) {
        ASSERT_FALSE(rewards.empty()) << level;
        // A reward keyed at maxLevel or above would fail here, so the highest rewarded key is at
        // most maxLevel - 1.
        EXPECT_LT(level, levels->maxLevel) << "reachable";
        for (const auto& reward : rewards) {
            // All rewards of a level must share the kind of the first one; the parser enforces the
            // same rule on the faulty table below, where a second kind is dropped.
            EXPECT_EQ(reward.typeLevelReward, rewards.front().typeLevelReward) << level;
            if (reward.typeLevelReward == TypeLevelReward::AVATAR) {
                avatar = true;
                EXPECT_TRUE(avatars->IsValidId(reward.Id)) << level;
                // An avatar given by a level has to be marked as a gift in the avatar table, so
                // the two tables agree on how it is obtained.
                EXPECT_EQ(avatars->arrDataAvatars[reward.Id].typeUnlock, TypeAvatarUnlock::GIFT) << level;
            }
            if (reward.typeLevelReward == TypeLevelReward::MINIGAME) game = true;
        }
    }
    // The blind-bag tab opens at display level 4: the feature is announced on reaching it.
    ASSERT_TRUE(levels->IsLevelHaveRewards(3));
    blindBags = levels->GetLevelRewards(3).front().typeLevelReward == TypeLevelReward::FEATURES;
    EXPECT_TRUE(avatar && game && blindBags);
}

TEST(LobbyTablesTest, TheAvatarAndFrameTablesHaveAFreeFirstItem) {
    auto avatars = LoadDAvatars();
    auto frames = LoadDFrames();
    ASSERT_FALSE(avatars->arrDataAvatars.empty());
    ASSERT_FALSE(frames->arrDataFrames.empty());
    EXPECT_EQ(avatars->arrDataAvatars.front().typeUnlock, TypeAvatarUnlock::FREE);
    EXPECT_EQ(frames->arrDataFrames.front().typeUnlock, TypeFrameUnlock::FREE);
    for (size_t i = 0; i < avatars->arrDataAvatars.size(); ++i) {
        // Ids must equal positions, because an avatar is looked up by using its id as the index,
        // as the reward test does with arrDataAvatars[reward.Id].
        EXPECT_EQ(avatars->arrDataAvatars[i].Id, static_cast<int>(i));
        EXPECT_FALSE(avatars->GetIcon(static_cast<int>(i)).empty());
    }
    // Ids below and above the table give an empty name and do not read outside the array.
    EXPECT_EQ(avatars->GetIcon(-1), "");
    EXPECT_EQ(avatars->GetIcon(999), "");
    EXPECT_EQ(frames->GetFrame(999), "");
}

// A table written by hand, read through the same loader the game uses.
class BadLevelTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    // The sink captures this fixture, so it has to be removed before the fixture and its logs are
    // destroyed.
    void TearDown() override { engine::Log::SetSink(nullptr); }
    std::vector<std::string> logs;
};

TEST_F(BadLevelTableTest, RewardsThatCannotBeGrantedAreDroppedWithTheirFieldNamed) {
    auto avatars = LoadDAvatars();
    LoadDPlayerLevel(avatars.get());
    // The sink keeps lines of every level, so a single message of any kind while the shipped
    // avatar and level tables load fails the test.
    EXPECT_TRUE(logs.empty()) << "the shipped table loads without a report: "
                              << (logs.empty() ? "" : logs.front());

    logs.clear();
    // One fault per entry: level 1 keeps avatar 1 and loses 500, level 2 is empty, level 3 loses
    // its only reward, level 4 keeps the game and loses the avatar of another kind, level 5 names
    // no game, and x is not a number.
    auto bad = ParseDPlayerLevel(nlohmann::json::parse(R"({"maxLevel": 9,
        "expEarnedEachMinigames": {"SMALL": 20, "HUGE": 5, "LARGE": -3},
        "dictExpEachMinigame": {"LVL_EGG": "SMALL", "LVL_NOPE": "SMALL", "LVL_TOOTH": "TINY"},
        "dictRewardLevelBased": {
          "1": [{"typeLevelReward": "AVATAR", "Id": 1}, {"typeLevelReward": "AVATAR", "Id": 500}],
          "2": [],
          "3": [{"typeLevelReward": "AVATAR", "Id": 500}],
          "4": [{"typeLevelReward": "MINIGAME", "typeMinigame": "LVL_EGG"}, {"typeLevelReward": "AVATAR", "Id": 2}],
          "5": [{"typeLevelReward": "MINIGAME", "typeMinigame": "NONE"}],
          "x": [{"typeLevelReward": "CARD"}]}})"),
                                 "Hand.json", avatars.get());

    ASSERT_TRUE(bad->IsLevelHaveRewards(1));
    EXPECT_EQ(bad->GetLevelRewards(1).size(), 1u) << "the avatar outside the table is no reward";
    EXPECT_FALSE(bad->IsLevelHaveRewards(2)) << "an empty list";
    EXPECT_FALSE(bad->IsLevelHaveRewards(3)) << "nothing left to give";
    ASSERT_TRUE(bad->IsLevelHaveRewards(4));
    EXPECT_EQ(bad->GetLevelRewards(4).size(), 1u) << "one kind a level";
    // Only levels 1 and 4 still have rewards; a level left without any is removed from the map and
    // not kept with an empty list.
    EXPECT_EQ(bad->dictRewardLevelBased.size(), 2u);
    // Experience is found in two steps: LVL_EGG maps to SMALL, and SMALL to 20.
    EXPECT_EQ(bad->ExpOf(LEVEL_NAME::LVL_EGG), 20.f);
    // TINY is no known size, so the game gets no value at all instead of a zero. The LARGE amount
    // of -3 is likewise left out.
    EXPECT_FALSE(bad->ExpOf(LEVEL_NAME::LVL_TOOTH).has_value());
    EXPECT_FALSE(bad->ExpOf(TypeExpReward::LARGE).has_value());
    // Both parts must be in the same line, so a report counts only if it names the table's file as
    // well as the place of the fault.
    auto reported = [&](const std::string& part) {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
            return l.find("Hand.json") != std::string::npos && l.find(part) != std::string::npos;
        });
    };
    // In 1[1] the first number is the level key and the one in brackets the zero-based position in
    // its list, so this is the second reward of level 1.
    EXPECT_TRUE(reported("dictRewardLevelBased: 1[1]: field 'Id'"));
    EXPECT_TRUE(reported("dictRewardLevelBased: 2: "));
    EXPECT_TRUE(reported("dictRewardLevelBased: 4[1]"));
    EXPECT_TRUE(reported("dictRewardLevelBased: 5[0]: field 'typeMinigame'"));
    EXPECT_TRUE(reported("dictRewardLevelBased: x"));
    EXPECT_TRUE(reported("expEarnedEachMinigames: HUGE"));
    EXPECT_TRUE(reported("dictExpEachMinigame: LVL_NOPE"));
    EXPECT_TRUE(reported("dictExpEachMinigame: LVL_TOOTH"));
}

}  // namespace
