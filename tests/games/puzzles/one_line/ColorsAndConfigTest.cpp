/*
 * Checks the pure colour and configuration code of the game, with no board. One test works through
 * the darkening of a colour, one reads the shipped configuration and expects no complaint, and one
 * feeds a hand-made configuration with faults to the reader. A faulty game type is dropped and
 * logged while the good one beside it survives, and what was read is then looked up by name
 * through the game manager's shared configuration.
 */
#include <nlohmann/json.hpp>
#include <set>

#include "games/puzzles/one_line/OneLineConfig.h"
#include "games/puzzles/one_line/OneLineFixture.h"

using OneLine = OnelineGame::GameManager;

TEST_F(OneLineTest, TheDarkToneTakesThirtyOffEachChannelAndStopsAtTwenty) {
    // Channels are worked out on a scale of 255. A full channel goes from 255 to 225, 0.5 goes
    // from 127.5 to 97.5 with its fraction kept, and 40 goes to 10. Values of 20 and 12.75 end at
    // 0 and never below it. Alpha passes through unchanged.
    const struct {
        engine::Color in, out;
    } cases[] = {
        {{1, 1, 1, 0.5f}, {225 / 255.f, 225 / 255.f, 225 / 255.f, 0.5f}},
        {{0.05f, 0.5f, 0.0f, 1}, {0, (127.5f - 30) / 255.f, 0, 1}},
        {{20 / 255.f, 40 / 255.f, 1, 0.25f}, {0, 10 / 255.f, 225 / 255.f, 0.25f}},
    };
    for (const auto& c : cases) {
        const engine::Color dark = OneLine::GetDarkColor(c.in);
        EXPECT_NEAR(dark.r, c.out.r, 1e-5f);
        EXPECT_NEAR(dark.g, c.out.g, 1e-5f);
        EXPECT_NEAR(dark.b, c.out.b, 1e-5f);
        EXPECT_FLOAT_EQ(dark.a, c.out.a);
    }
}

TEST_F(OneLineTest, TheShippedColourModesCoverEveryType) {
    const OneLineConfig config = OneLineConfig::Load();
    EXPECT_TRUE(logs.empty()) << Logs();
    ASSERT_GE(config.listColorModeDefine.size(), 2u);
    for (const GameElementColorModeDefine& mode : config.listColorModeDefine) {
        std::set<GameElementColorType> types;
        for (const GameElementColorModule& module : mode.listColorModule) types.insert(module.type);
        // The set drops repeated types, so a type listed twice cannot make up for one that is
        // missing.
        EXPECT_EQ(types.size(), static_cast<size_t>(kGameElementColorTypeCount)) << mode.colorModeName;
    }
    ASSERT_FALSE(config.gameColorDefine.ListGameColors.empty());
    EXPECT_NE(config.gameColorDefine.ListGameColors[0].levelButtonNormal,
              config.gameColorDefine.ListGameColors[0].levelButtonPassed);
}

TEST_F(OneLineTest, BadAuthoredGameTypesAreLeftOutAndABadStartModeFallsBackToTheFirst) {
    // Builds the level pack array in the order given, since the order of the packs is one of the
    // things checked.
    const auto packs = [](std::vector<std::pair<const char*, int>> list) {
        nlohmann::json array = nlohmann::json::array();
        for (const auto& [type, count] : list) array.push_back({{"packType", type}, {"LevelsCount", count}});
        return array;
    };
    const auto good = packs({{"Beginner", 30}, {"Medium", 30}, {"Expert", 30}, {"Master", 30}});
    // Each game has a single fault: packs out of order, a pack missing, a pack without levels, and
    // a pack type that does not exist.
    const struct {
        const char* name;
        nlohmann::json levelPacks;
        const char* reported;
    } cases[] = {
        {"Shuffled", packs({{"Medium", 30}, {"Beginner", 30}, {"Expert", 30}, {"Master", 30}}),
         "in that order"},
        {"Three", packs({{"Beginner", 30}, {"Medium", 30}, {"Expert", 30}}), "in that order"},
        {"Empty", packs({{"Beginner", 30}, {"Medium", 0}, {"Expert", 30}, {"Master", 30}}),
         "LevelsCount: must be 1 or more"},
        {"Unknown", packs({{"Beginner", 30}, {"Easy", 30}, {"Expert", 30}, {"Master", 30}}), "\"Easy\""},
    };
    // The good game comes first and the faulty ones are added after it. The colour mode list has
    // one entry, so 0 is its only valid index and the 2 given here must fall back to it.
    nlohmann::json json = {
        {"listGames", nlohmann::json::array({{{"gameName", "Good"}, {"levelPacks", good}}})},
        {"colorModeID", 2},
        {"listColorModeDefine",
         nlohmann::json::array({{{"colorModeName", "Only"}, {"listColorModule", nlohmann::json::array()}}})}};
    for (const auto& c : cases)
        json["listGames"].push_back({{"gameName", c.name}, {"levelPacks", c.levelPacks}});
    const OneLineConfig config = OneLineConfig::Read(json, "config.json");
    ASSERT_EQ(config.gameTypeConfig.listGames.size(), 1u) << Logs();
    EXPECT_EQ(config.gameTypeConfig.listGames[0].gameName, "Good");
    for (const auto& c : cases) EXPECT_TRUE(Logged(c.reported)) << c.name << "\n" << Logs();
    EXPECT_EQ(config.colorModeID, 0);
    EXPECT_TRUE(Logged("colorModeID: 2 names no colour mode")) << Logs();

    OneLine::gameTypeConfig = std::make_shared<GameTypeConfig>(config.gameTypeConfig);
    ASSERT_NE(OneLine::GetGameConfigByName("Good"), nullptr);
    EXPECT_EQ(OneLine::GetGameConfigByName("Good")->levelPacks[3].packType, PackType::Master);
    // A game that was left out is simply not found, and the lookup gives null, so callers need to
    // check for it.
    EXPECT_EQ(OneLine::GetGameConfigByName("Shuffled"), nullptr);
}
