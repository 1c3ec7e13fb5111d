// A match's level events, play clock and ad calls under the real master scene: the first deal of a
// scene logs only its start, a later deal first logs the abandoned match as lost with its play time,
// and a restart always logs the loss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../arcade/tap_correct/TapCorrectFixture.h"
#include "SolitaireTable.h"
#include "core/game_manager/GameManager.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Clock.h"
#include "engine/prefs/Prefs.h"
#include "services/ads/TalmorAdManager.h"
#include "support/AnalyticsParameters.h"

namespace solitaire_test {
namespace {

// The real master scene as the tap games' tests launch it.
class GameAnalyticsTest : public TapCorrectTest {
protected:
    void SetUp() override {
        TapCorrectTest::SetUp();
        ASSERT_NE(LaunchMaster(), nullptr);
    }
    struct LevelEvent {
        std::string name;
        int level;
        std::string mode;
        bool operator==(const LevelEvent&) const = default;
    };
    std::vector<LevelEvent> LevelEvents() {
        std::vector<LevelEvent> events;
        for (const auto& record : back.analytics->records)
            if (record.name.rfind("level_", 0) == 0)
                events.push_back(
                    {record.name, IntParameter(record, "level"), TextParameter(record, "mode_play")});
        return events;
    }
    double LoseTime() {
        for (const auto& record : back.analytics->records)
            if (record.name == "level_lose") return DoubleParameter(record, "time");
        return -1;
    }
    bool StepToPlaying(Table& table) {
        return engine::Runtime::StepUntil([&table] { return table.state() == Game::State::Playing; }, 600);
    }
};

TEST_F(GameAnalyticsTest, TheFirstDealLogsItsStartAndALaterOneTheAbandonedMatchFirst) {
    engine::Prefs::SetInt("LevelSoli", 2);
    Table table(4);
    table.game().NewMatch();
    const std::string mode = "LVL_KLONDLIKE_SOLI";
    EXPECT_EQ(LevelEvents(), (std::vector<LevelEvent>{{"level_start", 2, mode}}));
    EXPECT_DOUBLE_EQ(TalmorAdManager::cappedTimeSolitaire, engine::Clock::Monotonic())
        << "the first in-game interstitial waits a full interval from the first deal";
    EXPECT_EQ(engine::Prefs::GetInt("FireEventPlayedMinigames" + mode), 1);
    ASSERT_TRUE(StepToPlaying(table));

    engine::Runtime::StepSeconds(3);
    back.analytics->records.clear();
    const double cappedBefore = TalmorAdManager::cappedTimeSolitaire;
    table.game().NewMatchCommand.Execute();
    EXPECT_EQ(LevelEvents(), (std::vector<LevelEvent>{{"level_lose", 2, mode}, {"level_start", 2, mode}}));
    // The deal: three waits of 0.55 s and 28 cards three frames apart; then three seconds of play.
    EXPECT_NEAR(LoseTime(), 3 * 0.55 + 28 * 3 / 60.0 + 3, 2 / 60.0);
    EXPECT_EQ(TalmorAdManager::cappedTimeSolitaire, cappedBefore);
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGameSolitaire"), 0);
    ASSERT_TRUE(StepToPlaying(table));

    back.analytics->records.clear();
    table.game().RestartCommand.Execute();
    EXPECT_EQ(LevelEvents(), (std::vector<LevelEvent>{{"level_lose", 2, mode}, {"level_start", 2, mode}}));
    ASSERT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGameSolitaire"), 1);
    EXPECT_EQ(TalmorAdManager::recordedCalls.back().argument, "int_solitaire");
}

TEST_F(GameAnalyticsTest, ARestartBeforeAnyMatchLogsOnlyTheLoss) {
    engine::Prefs::SetInt("LevelSoli", 7);
    Table table(4);
    table.game().Restart();
    EXPECT_EQ(LevelEvents(), (std::vector<LevelEvent>{{"level_lose", 0, "LVL_KLONDLIKE_SOLI"}}))
        << "the level is read when a match is shuffled";
    ASSERT_TRUE(StepToPlaying(table));
    table.game().DrawCard();
    TalmorAdManager::ClearRecorded();
    ASSERT_TRUE(table.solitaire->gameControls.UndoCommand.Execute());
    EXPECT_EQ(TalmorAdManager::CountOf("ShowInterstitialInGameSolitaire"), 1);
}

}  // namespace
}  // namespace solitaire_test
