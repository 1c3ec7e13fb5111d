// The authored mini-game catalogue and its loading: every game listed once, the candidates complete,
// and a malformed file reported and loaded as far as it is valid.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/catalogue/DataLevel.h"
#include "core/catalogue/ListLevels.h"
#include "engine/util/Log.h"

namespace {

// Collects log lines of every level, so that a test can demand silence for good data or look for a
// certain complaint about bad data.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    // The sink's lambda holds this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { engine::Log::SetSink(nullptr); }
    // The checks only work together. A list with one game twice and another missing still has 61
    // entries but only 60 unique ones, and a list holding NONE in place of a game would pass both
    // counts.
    static void ExpectEveryGameOnce(const std::vector<LEVEL_NAME>& list) {
        EXPECT_EQ(list.size(), static_cast<size_t>(kLevelNameCount));
        std::set<LEVEL_NAME> unique(list.begin(), list.end());
        EXPECT_EQ(unique.size(), static_cast<size_t>(kLevelNameCount));
        EXPECT_EQ(unique.count(LEVEL_NAME::NONE), 0u);
    }
    std::vector<std::string> logs;
};

TEST_F(CatalogueTest, TheAuthoredCatalogueListsEveryGameOnceAndLoadsCleanly) {
    auto data = LoadDataLevel();
    auto candidates = LoadDataUiChooseLevels();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.empty()) << logs.front();

    ExpectEveryGameOnce(data->ListLevelChoose);
    ASSERT_GE(candidates.size(), 2u);  // the remote default picks candidate 1
    for (const auto& candidate : candidates) ExpectEveryGameOnce(candidate->ListLevelChoose);
    // The tap-correct games lead every lobby order and the campaign. A new player's stored next game, 0,
    // has no scene yet, so the campaign's first number plays the core list's first game.
    const std::vector<LEVEL_NAME> tapCorrectFirst{LEVEL_NAME::LVL_TAP_BOBA,   LEVEL_NAME::LVL_TAP_NEEDLE,
                                                  LEVEL_NAME::LVL_TAP_PENCIL, LEVEL_NAME::LVL_TAP_COOKIE,
                                                  LEVEL_NAME::LVL_TAP_RING,   LEVEL_NAME::LVL_TAP_DRILl,
                                                  LEVEL_NAME::LVL_TAP_BOMB};
    const auto leads = [&](const std::vector<LEVEL_NAME>& list) {
        // The size test guards std::equal, which reads seven entries from the list and would run
        // past the end of a shorter one.
        return list.size() >= tapCorrectFirst.size() &&
               std::equal(tapCorrectFirst.begin(), tapCorrectFirst.end(), list.begin());
    };
    EXPECT_TRUE(leads(data->ListLevelCore));
    EXPECT_TRUE(leads(data->ListLevelChoose));
    for (size_t i = 0; i < candidates.size(); ++i) EXPECT_TRUE(leads(candidates[i]->ListLevelChoose)) << i;
    EXPECT_FALSE(data->ListLevelNew.empty());
    EXPECT_FALSE(data->ListLevelHot.empty());
    for (const auto& locked : data->ListLevelLock)
        EXPECT_GT(locked.numVideo, 0) << ToString(locked.levelName);
}

TEST_F(CatalogueTest, AMalformedFileIsReportedByNameAndFieldAndTheValidPartLoads) {
    // Of the five entries in ListLevelChoose, the misspelt name, the number 7 and the second
    // LVL_EGG are dropped, which leaves LVL_EGG and LVL_GUN in their order. ListLevelNew is absent
    // and ListLevelHot is a string instead of an array; both load as empty lists.
    auto data = ParseDataLevel(R"({
        "ListLevelChoose": ["LVL_EGG", "LVL_EGGG", 7, "LVL_EGG", "LVL_GUN"],
        "ListLevelCore": ["LVL_GUN"],
        "ListLevelHot": "LVL_EGG",
        "ListLevelLock": [{"levelName": "LVL_GUN", "numVideo": 2, "numLevelUnlock": 1},
                          {"levelName": "NONE", "numVideo": 1}]
    })",
                               "DataLevel.json");
    EXPECT_EQ(data->ListLevelChoose, (std::vector<LEVEL_NAME>{LEVEL_NAME::LVL_EGG, LEVEL_NAME::LVL_GUN}));
    EXPECT_EQ(data->ListLevelCore, std::vector<LEVEL_NAME>{LEVEL_NAME::LVL_GUN});
    EXPECT_TRUE(data->ListLevelNew.empty());
    EXPECT_TRUE(data->ListLevelHot.empty());
    // The entry for NONE is dropped and the one for LVL_GUN stays. An ASSERT is needed because the
    // next line reads element 0.
    ASSERT_EQ(data->ListLevelLock.size(), 1u);
    EXPECT_EQ(data->ListLevelLock[0].numVideo, 2);

    // Both the file name and the given part have to be in the same line, so a complaint that
    // doesn't say which file it is about doesn't count.
    auto reported = [this](const std::string& part) {
        return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
            return l.find("DataLevel.json") != std::string::npos && l.find(part) != std::string::npos;
        });
    };
    // The reported index is the position in the JSON array, not in the loaded list: LVL_GUN is
    // entry 4 in the file but entry 1 once loaded.
    EXPECT_TRUE(reported("ListLevelChoose[1]"));
    EXPECT_TRUE(reported("ListLevelChoose[2]"));
    EXPECT_TRUE(reported("LVL_EGG is listed twice"));
    EXPECT_TRUE(reported("ListLevelNew"));
    EXPECT_TRUE(reported("ListLevelHot"));
    EXPECT_TRUE(reported("ListLevelLock[1]"));
}

// Covers three kinds of failure: a file that isn't there, text that isn't JSON, and a valid file
// with an incomplete candidate. The loaders still return an object or a list, so callers can read
// the result without a null check.
TEST_F(CatalogueTest, AMissingOrBrokenFileGivesEmptyListsNotACrash) {
    EXPECT_TRUE(LoadDataLevel("catalogue/none.json")->ListLevelChoose.empty());
    EXPECT_TRUE(LoadDataUiChooseLevels("catalogue/none.json").empty());
    EXPECT_TRUE(ParseDataLevel("{ not json", "broken.json")->ListLevelCore.empty());
    auto candidates = ParseDataUiChooseLevels(
        R"({"candidates": [{"ListLevelChoose": ["LVL_GUN"]}, {"other": 1}]})", "DataUiChooseLevel.json");
    // The candidate without ListLevelChoose is left out altogether, not kept as an empty one, so
    // later candidates would move up by one.
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0]->ListLevelChoose, std::vector<LEVEL_NAME>{LEVEL_NAME::LVL_GUN});
    EXPECT_FALSE(logs.empty());
}

TEST_F(CatalogueTest, ListLevelsMapsEveryIdToItsGamesSceneKey) {
    auto keys = BuildListLevels();
    // The vector is indexed by game id, so the highest id, 60, needs 61 entries. The ASSERT keeps
    // the reads below in range.
    ASSERT_EQ(keys.size(), static_cast<size_t>(kLevelNameCount));
    EXPECT_EQ(keys[0], "LVL_CUT_NGANG_1");
    EXPECT_EQ(keys[18], "LVL_TAP_DRILl");
    EXPECT_EQ(keys[60], "LVL_BRAINROT_BATTLE");
    EXPECT_EQ(SceneKeyOf(LEVEL_NAME::LVL_DOREMI), keys[42]);
}

}  // namespace
