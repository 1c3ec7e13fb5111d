// The event's stored keys: written at once, read back from a reopened store, flags only at exactly 1.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "games/voice/live_event/LiveOpsDataManager.h"
#include "support/Sandbox.h"

namespace {
using Data = LiveOpsDataManager;

// Each test writes through the static LiveOpsDataManager calls or straight into engine::Prefs,
// reopens the SQLite store under its temporary directory, and then reads back through the manager.
// Because the expectations run after Reopen, a value held only in memory would fail them. The
// tests pin down the stored key names, which parts of the data carry the event id, and how a flag
// reads for integers other than 0 and 1.
class LiveOpsDataTest : public ::testing::Test {
protected:
    void SetUp() override { Reopen(); }
    // As after a restart: the same database file opened afresh.
    void Reopen() { engine::Prefs::Use(engine::MakeSqlitePrefs(engine::PrefsDatabasePath(dir.string()))); }
    // Copies the whole backend into a map, leaving out each key's type. Comparing the full map
    // means that a misspelt key fails the test, and so does an extra one.
    static std::map<std::string, std::string> Keys() {
        std::map<std::string, std::string> keys;
        engine::Prefs::Backend().ForEach(
            [&](const std::string& key, engine::PrefType, const std::string& raw) { keys[key] = raw; });
        return keys;
    }
    // As a member it is constructed before SetUp runs, so Reopen already has a path. A fresh
    // directory for each test keeps keys from leaking between tests.
    test_support::TempDir dir{"live-ops"};
};
}  // namespace

TEST_F(LiveOpsDataTest, EveryKeyIsNamedAsStoredAndSurvivesARestart) {
    Data::SetLiveOpsLevelUnlocked("xmas", 3);
    Data::SetEventLevelWon("xmas", 2);
    Data::SetLiveOpsRewardReceived("xmas", "skin_woodman");
    Data::SetCurrencyAmount("snowflake", 40);
    Data::SetCurrencyAmount("snowflake", 25);  // replaces
    Data::SetTaskProgress("win_3", 2);
    Data::SetTaskDone("win_1");
    Data::SetTaskRewardReceived("win_1");
    Data::SetTaskRewardVideoReceived("win_1");
    Reopen();
    // Nine writes leave eight keys, since the second snowflake amount overwrote the first. The won
    // key puts the level last and the unlocked key puts it in the middle, so the two flags can't
    // collide.
    EXPECT_EQ(Keys(), (std::map<std::string, std::string>{{"LiveOps_xmas_Level_3_unlocked", "1"},
                                                          {"LiveOps_Level_Won_xmas_2", "1"},
                                                          {"LiveOps_xmas_skin_woodman_Reward_Received", "1"},
                                                          {"Live_Ops_Currency_snowflake", "25"},
                                                          {"Task_win_3_Current_Progress", "2"},
                                                          {"Task_win_1_Done", "1"},
                                                          {"Task_win_1_Reward_Received", "1"},
                                                          {"Task_win_1_Video_Reward_Received", "1"}}));
    EXPECT_TRUE(Data::IsLiveOpsLevelUnlocked("xmas", 3));
    // Level 2 was won but not unlocked, which shows that winning a level doesn't imply its unlock
    // flag.
    EXPECT_FALSE(Data::IsLiveOpsLevelUnlocked("xmas", 2));
    EXPECT_TRUE(Data::IsEventLevelWon("xmas", 2));
    EXPECT_TRUE(Data::IsLiveOpsRewardReceived("xmas", "skin_woodman"));
    EXPECT_EQ(Data::GetCurrencyAmount("snowflake"), 25);
    EXPECT_EQ(Data::GetTaskProgress("win_3"), 2);
    EXPECT_TRUE(Data::IsTaskDone("win_1"));
    EXPECT_TRUE(Data::IsTaskRewardReceived("win_1"));
    EXPECT_TRUE(Data::IsTaskRewardVideoReceived("win_1"));
}

TEST_F(LiveOpsDataTest, TwoEventsKeepTheirOwnLevelAndShopFlagsButShareTasksAndCurrencies) {
    Data::SetLiveOpsLevelUnlocked("xmas_2026", 1);
    Data::SetEventLevelWon("xmas_2026", 1);
    Data::SetLiveOpsRewardReceived("xmas_2026", "frame");
    Data::SetTaskProgress("stomp_5", 4);
    Data::SetTaskDone("stomp_5");
    Data::SetCurrencyAmount("snowflake", 12);
    Reopen();
    // The event id is part of the level and reward keys, so another event with the same level
    // number or reward id starts with its flags unset.
    EXPECT_FALSE(Data::IsLiveOpsLevelUnlocked("winter_2027", 1));
    EXPECT_FALSE(Data::IsEventLevelWon("winter_2027", 1));
    EXPECT_FALSE(Data::IsLiveOpsRewardReceived("winter_2027", "frame"));
    EXPECT_EQ(Data::GetTaskProgress("stomp_5"), 4) << "a task id reused by the next event goes on";
    EXPECT_TRUE(Data::IsTaskDone("stomp_5"));
    EXPECT_EQ(Data::GetCurrencyAmount("snowflake"), 12);
}

TEST_F(LiveOpsDataTest, AFlagIsSetOnlyByExactlyOne) {
    struct Case {
        int stored;
        bool flag;
    };
    // Each pass overwrites all six keys, so nothing needs clearing. The order matters a little: 2
    // comes right after 1, so a flag still true from the pass before would show. The values 2 and
    // -1 rule out a plain non-zero test.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        for (const char* key : {"LiveOps_xmas_Level_0_unlocked", "LiveOps_Level_Won_xmas_0",
                                "LiveOps_xmas_gift_Reward_Received", "Task_t_Done", "Task_t_Reward_Received",
                                "Task_t_Video_Reward_Received"})
            engine::Prefs::SetInt(key, c.stored);
        Reopen();
        EXPECT_EQ(Data::IsLiveOpsLevelUnlocked("xmas", 0), c.flag);
        EXPECT_EQ(Data::IsEventLevelWon("xmas", 0), c.flag);
        EXPECT_EQ(Data::IsLiveOpsRewardReceived("xmas", "gift"), c.flag);
        EXPECT_EQ(Data::IsTaskDone("t"), c.flag);
        EXPECT_EQ(Data::IsTaskRewardReceived("t"), c.flag);
        EXPECT_EQ(Data::IsTaskRewardVideoReceived("t"), c.flag);
    }
}
