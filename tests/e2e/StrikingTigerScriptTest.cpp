// The striking tiger climber in the shipped app, headless, from a fresh install: the lobby tile, kicks
// toward the next gap each time the animal sinks low in the view (a high kick that lifts the view, then
// a low one that holds it while the animal drifts across), three checkpoints, then kicks that all go
// left until a row is missed and the score screen shows the best; and a campaign visit whose first
// target is six.
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"
#include "RunRecords.h"

namespace {

const std::vector<std::string> kFromTheTile = {"wait 7", "collab_collapse", "wait 0.5",
                                               "scroll_to LVL_STRIKING_TIGER", "tap LVL_STRIKING_TIGER",
                                               "wait 1.5"};

// The draws of the rows under this seed give a column the steering below climbs three rows of.
const std::string kSeed = "--seed 10";

// Kick pairs toward the next gap: one when the animal sinks below 0.42 of the view's height, which
// lifts the view a step, and one when it sinks below 0.3, which keeps the view where it is.
void SteerKicks(std::vector<std::string>& steps, int pairs) {
    for (int i = 0; i < pairs; ++i)
        steps.insert(steps.end(), {"wait_probe player_screen_y < 0.42 5", "tap_side gap_dx 1100", "wait 0.25",
                                   "wait_probe player_screen_y < 0.3 5", "tap_side gap_dx 1100", "wait 0.25"});
}

void Append(std::vector<std::string>& steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
}

std::vector<std::string> ClimbThreeThenMiss(const std::string& prefix) {
    std::vector<std::string> steps = kFromTheTile;
    Append(steps, {"expect_probe state = waiting", "expect_probe score = 0", "expect_active objTut",
                   "expect_text txtHighScores HIGHSCORE: 0", "expect_buttons_clear", "screenshot " + prefix + "start"});
    SteerKicks(steps, 2);
    Append(steps, {"expect_probe state = climbing", "expect_inactive objTut", "expect_inactive txtHighScores",
                   "screenshot " + prefix + "climbing"});
    SteerKicks(steps, 6);
    Append(steps, {"expect_probe score = 3", "expect_probe state = climbing", "screenshot " + prefix + "three"});
    // Every kick to the left now: the animal drifts into the next row's left half.
    for (int i = 0; i < 8; ++i) Append(steps, {"wait_probe player_screen_y < 0.42 5", "tap_at 150 1100", "wait 0.25"});
    Append(steps, {"wait_probe state = over 10", "expect_probe score >= 3", "wait 0.7", "expect_active UILoseHighscore",
                   "screenshot " + prefix + "best"});
    return steps;
}

}  // namespace

TEST(StrikingTigerScript, ThreeCheckpointsSteeredThroughThenAMissedGapShowsTheBest) {
    for (const std::string size : {"1080x1920", "540x960"}) {
        const auto dir = MakeTempDir("striking-tiger-" + size);
        const AppRun run =
            RunAppScript(dir, Script(ClimbThreeThenMiss("tiger_" + size + "_")), kSeed + " --window-size " + size, false);
        ASSERT_EQ(run.exitCode, 0) << size << "\n" << run.output;
        KeepShots(dir);
        const auto wins = Named(dir, "level_win");
        ASSERT_EQ(wins.size(), 1u) << size;
        EXPECT_EQ(LevelOf(wins[0]), 0);
        EXPECT_EQ(ModeOf(wins[0]), "LVL_STRIKING_TIGER");
        const auto starts = Named(dir, "level_start");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(LevelOf(starts[0]), 0);
    }
}

TEST(StrikingTigerScript, TheFirstCampaignVisitAsksSixAndAFallOpensTheCampaignsLoseScreen) {
    const auto dir = MakeTempDir("striking-tiger-challenge");
    SeedCampaign(dir, 12, 30);
    std::vector<std::string> steps = {"wait 7", "tap btnPlayChallenge", "wait 1.5", "expect_pref LevelNow 30",
                                      "expect_probe state = waiting", "expect_probe target = 6",
                                      "expect_inactive txtHighScores", "expect_inactive MissionTime/txtTime",
                                      "expect_buttons_clear", "screenshot tiger_challenge"};
    // One kick, then the animal is left to fall into the trap under the view.
    Append(steps, {"tap_at 810 1100", "wait_probe state = over 10", "expect_probe score = 0", "wait 0.7",
                   "expect_active UIGameLose", "screenshot tiger_challenge_lose"});
    const AppRun run = RunAppScript(dir, Script(steps), kSeed, false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    KeepShots(dir);
}
