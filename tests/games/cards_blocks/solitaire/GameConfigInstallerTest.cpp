// The solitaire's configuration asset: the shipped file gives the class defaults, and a bad record or
// field is reported with the file and the field and keeps its default.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/GameConfigInstaller.h"

namespace {

// Catches what the configuration loader logs at Error level and compares the records it returns
// with expected values. The fixture's sink appends each error text to a shared list while a test
// loads records, either from the shipped asset or from JSON built in the test. One test wants that
// list empty, the other wants it to name each bad field.
class GameConfigInstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so it has to be taken out again in TearDown
        // before the fixture is destroyed.
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& text) {
            if (level == engine::Log::Level::Error) errors.push_back(text);
        });
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }
    std::vector<std::string> errors;
};

TEST_F(GameConfigInstallerTest, TheShippedAssetHoldsTheClassDefaults) {
    const GameConfigInstaller records = GameConfigInstaller::Load();
    // The streamed message is evaluated only when the check fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const GameConfig defaults;
    EXPECT_EQ(records.game.PointsWasteToTableau, defaults.PointsWasteToTableau);
    EXPECT_EQ(records.game.PointsWasteToFoundation, defaults.PointsWasteToFoundation);
    EXPECT_EQ(records.game.PointsTableauToFoundation, defaults.PointsTableauToFoundation);
    EXPECT_EQ(records.game.PointsTurnOverTableauCard, defaults.PointsTurnOverTableauCard);
    // These two are compared with literals, so a change made to both the asset and the class
    // default would still fail here.
    EXPECT_EQ(records.game.PointsFoundationToTableau, -15);
    EXPECT_EQ(records.game.PointsRecycleWaste, -100);
    EXPECT_EQ(records.card.AnimationDuration, 0.5f);
    EXPECT_EQ(records.card.AnimationDurationCopy, 0.5f);
    EXPECT_EQ(records.card.TypeSprites.size(), 13u);
    // The list counts from 0 and the sprite names from 1, so index 9 holds rank 10.
    EXPECT_EQ(records.card.TypeSprites[9], "soli_face0_rank_10");
    EXPECT_EQ(records.dataCard2.CardBG.size(), 2u);
    // Clips are looked up by name, so their order in the asset is free and further clips do no
    // harm.
    for (const char* clip : {"Music", "Shuffle", "Deal", "Draw", "Hint", "Click Button", "Error",
                             "etfx_explosion_minimagic", "etfx_explosion_scan"}) {
        EXPECT_NE(std::find(records.audio.AudioClips.begin(), records.audio.AudioClips.end(), clip),
                  records.audio.AudioClips.end())
            << clip;
    }
}

TEST_F(GameConfigInstallerTest, ABadRecordOrFieldIsReportedAndKeepsItsDefault) {
    // Good and bad values share a record on purpose, to show that one bad field does not spoil its
    // neighbours. Card.DataCard1 is left out altogether, since a missing record must be reported
    // too.
    const nlohmann::json json = {
        {"Game.Config", {{"PointsRecycleWaste", "a lot"}, {"PointsWasteToTableau", 7}}},
        {"Card.Config",
         {{"AnimationDuration", -1},
          {"AnimationDurationCopy", 0.3},
          {"Colors", {{1, 0, 0, 1}}},
          {"TypeSprites", {"only", "two"}},
          {"SuitSprites", {"a", "b", "c", "d"}}}},
        {"Card.DataCard2", {{"CardBG", {"one"}}}},
        {"Audio.Config", {{"AudioClips", {"Draw", 3}}}},
    };
    const GameConfigInstaller records = GameConfigInstaller::FromJson(json, "config.json");
    EXPECT_EQ(records.game.PointsRecycleWaste, -100);
    EXPECT_EQ(records.game.PointsWasteToTableau, 7);
    EXPECT_EQ(records.card.AnimationDuration, 0.5f);
    EXPECT_EQ(records.card.AnimationDurationCopy, 0.3f);
    // One colour was given where four are expected, so the list keeps its default as a whole
    // instead of being partly overwritten.
    EXPECT_EQ(records.card.Colors.size(), 4u);
    EXPECT_EQ(records.card.TypeSprites.size(), 13u);
    EXPECT_EQ(records.card.SuitSprites[2], "c");
    EXPECT_EQ(records.dataCard2.CardBG.size(), 2u);
    // This list is treated entry by entry: the number 3 is dropped and reported, while "Draw"
    // stays and the default clips do not come back.
    EXPECT_EQ(records.audio.AudioClips, (std::vector<std::string>{"Draw"}));
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(errors.empty());
    // rfind with position 0 can match only at the start, so this asks whether the text begins with
    // the file name.
    for (const std::string& error : errors) EXPECT_EQ(error.rfind("config.json", 0), 0u) << error;
    auto mentions = [this](const std::string& what) {
        for (const std::string& error : errors)
            if (error.find(what) != std::string::npos) return true;
        return false;
    };
    for (const char* field : {"PointsRecycleWaste", "AnimationDuration", "Colors", "TypeSprites", "CardBG",
                              "Card.DataCard1", "AudioClips"})
        EXPECT_TRUE(mentions(field)) << field;
}

}  // namespace
