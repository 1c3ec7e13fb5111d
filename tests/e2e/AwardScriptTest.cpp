// Stars and experience in the real app (the test executable and its test mini-games): a win pays the
// authored amounts through the top bar's panels over the win screen, and the third win of a medium
// game reaches level 2, whose reward window grants its avatars.
#include <fmt/format.h>

#include "AppRunner.h"
#include "AuthoredAward.h"
#include "app/test_scenes/TestScenes.h"

namespace {
constexpr const char* kToLobby =
    "wait 7\n"
    "expect_active UiController/UIChooseLevel\n";

}  // namespace

TEST(AwardScript, AWinFromAFreshStartPaysTheAuthoredStarsAndTheTopBarShowsThem) {
    const Authored paid = AuthoredFor(kTestGameA);
    ASSERT_GT(paid.stars, 0);
    auto dir = MakeTempDir("award-win");
    const std::string script = std::string(kToLobby) + fmt::format("play_game {}\n", ToInt(kTestGameA)) +
                               "wait 1.5\n"
                               "tap TestGame/Canvas/btnWin\n"
                               "wait 1.6\n"  // the win screen has been open 0.1 s
                               "expect_inactive AwardPanels/rightSideHolder/txtAddedAmount\n"
                               "expect_pref TotalStampEarn " +
                               std::to_string(paid.stars) + "\n" +
                               "wait 0.3\n"  // credited at 0.25 s
                               "expect_pref _STAR_AMOUNT " +
                               std::to_string(paid.stars) + "\n" +
                               fmt::format("expect_pref _PLAYER_LEVEL_CURRENT_EXP_ {}\n", paid.exp) +
                               "expect_active UiController/noInteractPanel\n"
                               "expect_text AwardPanels/rightSideHolder/txtAddedAmount \"+" +
                               std::to_string(paid.stars) + "\"\n" +
                               "wait 0.8\n"  // the panels are in, the stars have landed
                               "expect_text AwardPanels/rightSideHolder/txtStarsRightSide \"" +
                               std::to_string(paid.stars) + "\"\n" +
                               "expect_inactive UiController/noInteractPanel\n"
                               "screenshot award_panel\n"
                               "wait 3\n"
                               // The half form waits for the player to leave the win screen.
                               "expect_active AwardPanels/rightSideHolder/txtStarsRightSide\n"
                               "tap UIGameWin/btnHome\n"
                               "wait 1.5\n"
                               "expect_active UiController/UIChooseLevel\n"
                               "expect_pref _STAR_AMOUNT " +
                               std::to_string(paid.stars) + "\n" + "screenshot award_home\n";
    AppRun run = RunAppScript(dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"award_panel", "award_home"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST(AwardScript, TheWinThatReachesARewardedLevelOpensItsWindowAndGrantsItsAvatars) {
    const Authored paid = AuthoredFor(kTestGameA);
    const int wins = static_cast<int>(std::ceil(100 / paid.exp));
    ASSERT_LE(wins, 5) << "the test game pays too little experience for this walk";
    auto dir = MakeTempDir("award-level");
    std::string script =
        std::string(kToLobby) + fmt::format("play_game {}\n", ToInt(kTestGameA)) + "wait 1.5\n";
    for (int win = 1; win < wins; ++win)
        script +=
            "tap TestGame/Canvas/btnWin\n"
            "wait 3.5\n"
            "tap objUI/Card/btnNextCampain\n"  // replay
            "wait 1.5\n";
    script +=
        "tap TestGame/Canvas/btnWin\n"
        "wait 3.2\n"  // the level bar has run full: the window is opening
        "expect_active UiController/UiDisplayLevelReward\n"
        "expect_animation UiDisplayLevelReward/giftSkeletonGraphic open\n"
        "wait 0.35\n"
        "screenshot level_reward_gift\n"  // the gift shaking open
        "expect_pref _PLAYER_LEVEL_CURRENT_LEVEL 1\n"
        "expect_pref _AVATAR_1_UNLOCKED 1\n"
        "expect_pref _AVATAR_2_UNLOCKED 1\n"
        "expect_pref _REWARD_1_RECEIVED_ 1\n"
        "wait 0.65\n"
        "expect_active UiDisplayLevelReward/rewardAvatar\n"
        "screenshot level_reward\n"
        "wait 1.5\n"
        "tap UiDisplayLevelReward/btnTapToClose\n"
        "wait 0.2\n"
        "expect_inactive UiController/UiDisplayLevelReward\n"
        "wait 2\n"
        "expect_text AwardPanels/leftSideHolder/iconExp/txtLevelLeft \"2\"\n"
        "expect_inactive UiController/noInteractPanel\n";
    AppRun run = RunAppScript(dir, script);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "level_reward.png"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shots" / "level_reward_gift.png"));
}
