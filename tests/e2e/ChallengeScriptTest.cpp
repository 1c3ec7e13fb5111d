// The challenge campaign in the shipped game, from a fresh install: a win pays the campaign game's
// stars and experience and logs its earning under that game's name, kept over a restart and after a
// game of the lobby in between; and once the countdown has run out the lose screen alone takes the
// presses. The tool is timed by the game's probes, as a player watches it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "AuthoredAward.h"
#include "core/catalogue/DataLevel.h"
#include "platform/analytics/AnalyticsService.h"

namespace {

const char* const kTimedTap =
    "wait_probe state = aiming\n"
    "wait_probe aim < 0.3333\n"
    "tap_at 540 1100\n";

// The positions of the "earn" events in the log, in order.
std::vector<std::string> EarnPositions(const std::filesystem::path& dir) {
    std::vector<std::string> positions;
    for (const auto& record : platform::ReadAnalyticsLog((dir / "analytics.jsonl").string())) {
        if (record.kind != "event" || record.name != "earn") continue;
        for (const auto& parameter : record.parameters)
            if (parameter.name == "position") positions.push_back(std::get<std::string>(parameter.value));
    }
    return positions;
}

// The campaign's first two games, or nothing when the catalogue does not open with two tap games.
std::vector<LEVEL_NAME> CampaignStart() {
    const auto catalogue = LoadDataLevel();
    if (catalogue->ListLevelCore.size() < 2 || catalogue->ListLevelCore[0] != LEVEL_NAME::LVL_TAP_BOBA ||
        catalogue->ListLevelCore[1] != LEVEL_NAME::LVL_TAP_NEEDLE)
        return {};
    return {catalogue->ListLevelCore[0], catalogue->ListLevelCore[1]};
}

std::string WinTheCampaignGame(LEVEL_NAME game, const std::string& shot) {
    return fmt::format(
               "tap btnPlayChallenge\n"
               "wait 1.5\n"
               "expect_pref LevelNow {}\n"
               "expect_active MissionTime/txtTime\n",
               ToInt(game)) +
           kTimedTap +
           "wait 3.3\n"
           "expect_active UIGameWin/objUI\n"
           "wait 0.4\n"  // the award is credited 0.25 s after the screen opens
           "screenshot " +
           shot + "\n";
}

TEST(ChallengeScript, AWinPaysTheCampaignGameKeptOverARestartAndAfterAGameOfTheLobby) {
    const std::vector<LEVEL_NAME> campaign = CampaignStart();
    if (campaign.empty()) GTEST_SKIP() << "the campaign's core list does not open with the tap games";
    const Authored first = AuthoredFor(campaign[0]), second = AuthoredFor(campaign[1]);
    ASSERT_GT(first.stars, 0);
    ASSERT_GT(first.exp + second.exp, 0);
    ASSERT_LT(first.exp + second.exp, 100) << "the walk expects no level-up";
    const auto dir = MakeTempDir("challenge-award");

    EXPECT_EQ(RunShipped(dir,
                         "wait 7\n"
                         "expect_active UIChooseLevel\n" +
                             WinTheCampaignGame(campaign[0], "challenge_win") +
                             fmt::format("expect_pref _STAR_AMOUNT {}\n"
                                         "expect_pref _PLAYER_LEVEL_CURRENT_EXP_ {}\n",
                                         first.stars, first.exp)),
              0);
    EXPECT_EQ(EarnPositions(dir), std::vector<std::string>{ToString(campaign[0])});

    // A restart keeps them; a game from the lobby, then the campaign's next game.
    const std::string normal = "LVL_TAP_COOKIE";
    EXPECT_EQ(RunShipped(dir, fmt::format("wait_real 7\n"
                                          "ad_close\n"
                                          "wait 2\n"
                                          "expect_active UIChooseLevel\n"
                                          "expect_pref _STAR_AMOUNT {}\n"
                                          "expect_pref _PLAYER_LEVEL_CURRENT_EXP_ {}\n"
                                          "collab_collapse\n"  // the enlarged banner covers the second row
                                          "wait 0.5\n"
                                          "tap {}\n"
                                          "wait 1.5\n",
                                          first.stars, first.exp, normal) +
                                  kTimedTap +
                                  "wait 2.6\n"
                                  "expect_probe count = 1\n"
                                  "tap btnHome\n"
                                  "wait 1.5\n"
                                  "expect_active UIChooseLevel\n" +
                                  WinTheCampaignGame(campaign[1], "challenge_win_after_normal") +
                                  fmt::format("expect_pref _STAR_AMOUNT {}\n"
                                              "expect_pref _PLAYER_LEVEL_CURRENT_EXP_ {}\n",
                                              first.stars + second.stars, first.exp + second.exp)),
              0);
    EXPECT_EQ(EarnPositions(dir), (std::vector<std::string>{ToString(campaign[0]), ToString(campaign[1])}));
    for (const char* shot : {"challenge_win", "challenge_win_after_normal"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// Where a challenge HUD button stands (a canvas point).
struct HudButton {
    const char* name;
    int x, y;
};

TEST(ChallengeScript, AfterTheCountdownRunsOutOnlyTheLoseScreensButtonsTakePresses) {
    const std::vector<LEVEL_NAME> campaign = CampaignStart();
    if (campaign.empty()) GTEST_SKIP() << "the campaign's core list does not open with the tap games";
    const auto dir = MakeTempDir("challenge-timeout");
    const HudButton buttons[] = {{"HOME", 114, 1820}, {"GAMES", 310, 1820}, {"SKIP", 940, 1820}};
    std::string script = fmt::format(
        "wait 7\n"
        "tap btnPlayChallenge\n"
        "wait 1.5\n"
        "expect_pref LevelNow {}\n"
        "expect_active UIInGameChallenge/TopStrip/btnSkip\n"
        "screenshot timeout_play\n"
        "wait_probe state = over 30\n"
        "wait 1.2\n"  // the lose screen opens 1 s after the time is out
        "expect_active UIGameLose/Card\n"
        "screenshot timeout_lose\n",
        ToInt(campaign[0]));
    for (const HudButton& button : buttons)
        script += fmt::format(
            "# where {} was\n"
            "tap_at {} {}\n"
            "wait 1\n"
            "expect_active UIGameLose/Card\n"
            "expect_inactive UIChooseLevel\n"
            "expect_pref LevelNow {}\n",
            button.name, button.x, button.y, ToInt(campaign[0]));
    // The screen's own buttons: no thanks replays the same game; lost again, more games goes home.
    script += fmt::format(
        "tap UIGameLose/Card/btnNoThanks\n"
        "wait 1.5\n"
        "expect_inactive UIGameLose/Card\n"
        "expect_active MissionTime/txtTime\n"
        "expect_pref LevelNow {}\n"
        "wait_probe state = over 30\n"
        "wait 1.2\n"
        "expect_active UIGameLose/Card\n"
        "tap UIGameLose/Card/btnMoreGames\n"
        "wait 1.5\n"
        "expect_active UIChooseLevel\n"
        "screenshot timeout_home\n",
        ToInt(campaign[0]));
    EXPECT_EQ(RunShipped(dir, script), 0);
    for (const char* shot : {"timeout_play", "timeout_lose", "timeout_home"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
