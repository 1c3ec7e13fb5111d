// The framework's gold screens in the test executable's framework scene, headless: the win screen paid
// through a simulated rewarded video, the lose screen's revive, a chest visit with a key video, the
// offline guard around a lost connection, the framework lobby, and the two test bodies; on each screen
// every button stays clear of the banner.
#include <string>

#include "AppRunner.h"

namespace {

constexpr const char* kScene = "--scene FrameworkTest";

TEST(FrameworkScreensScript, TheWinScreenPaysTheMultipliedGoldThroughAVideoAndTheLoseScreenRevives) {
    const auto dir = MakeTempDir("framework-win");
    const std::string script =
        "wait_real 2\n"
        "expect_text txtState \"ready\"\n"
        "expect_buttons_clear\n"
        "screenshot framework_scene\n"
        "tap btnTestWin\n"
        "wait 1\n"
        // Above level 2 the rate offer comes with it (once per install).
        "expect_active PopupRateGame/Canvas/Card\n"
        "tap PopupRateGame/Canvas/Card/Stars/btnStar2\n"
        "tap PopupRateGame/Canvas/Card/btnNoThanks\n"
        "wait 0.5\n"
        "expect_text UiWin/Card/btnCollectGold/txtCoin \"COLLECT 50\"\n"
        "expect_buttons_clear\n"
        "screenshot framework_win\n"
        "tap btnX3Coin\n"
        "wait_real 1\n"
        "expect_text UiTop/goldPill/txtGold \"0\"\n"
        "wait_real 5\n"
        "ad_close\n"
        "wait 2\n"
        "expect_inactive UiWin/Card\n"
        "expect_text UiTop/goldPill/txtGold \"200\"\n"  // 50 times the x4 the handle stood on when the video
                                                        // paid
        "tap btnTestWin\n"
        "wait 1\n"
        "expect_inactive PopupRateGame/Canvas/Card\n"
        "tap btnCollectGold\n"
        "wait 2\n"
        "expect_text UiTop/goldPill/txtGold \"250\"\n"
        "tap btnTestLose\n"
        "wait 1\n"
        "expect_buttons_clear\n"
        "screenshot framework_lose\n"
        "tap btnSkipLevel\n"
        "wait_real 6\n"
        "ad_close\n"
        "wait 1\n"
        "expect_inactive UiLose/Card\n"
        "expect_text txtState \"revived 1\"\n";
    const AppRun run = RunAppScript(dir, script, kScene);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"framework_scene", "framework_win", "framework_lose"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// Three keys open three chests of gold; a key video brings three more, and the first chest after it
// holds the prize. Closing drops the keys left.
TEST(FrameworkScreensScript, AChestVisitWithAKeyVideoFindsThePrize) {
    const auto dir = MakeTempDir("framework-chests");
    std::string script =
        "wait_real 2\n"
        "expect_text txtState \"ready\"\n"
        "tap btnTestChests\n"
        "wait 1\n"
        "expect_buttons_clear\n"
        "screenshot framework_chests\n";
    for (int i = 0; i < 3; ++i) script += "tap itemChest" + std::to_string(i) + "/btnChest\nwait 0.2\n";
    script +=
        "expect_active PopupChestKey/Card/btnVideo\n"
        "tap PopupChestKey/Card/btnVideo\n"
        "wait_real 6\n"
        "ad_close\n"
        "wait 0.5\n"
        "expect_inactive PopupChestKey/Card/btnVideo\n"
        "expect_active PopupChestKey/Card/objKey2\n"
        "tap itemChest3/btnChest\n"
        "wait 0.5\n"
        "expect_active itemChest3/Inside/imgIconReward\n"
        "expect_pref CurrentRewardEndGame 1\n"
        "tap itemChest4/btnChest\n"
        "wait 0.5\n"
        "expect_buttons_clear\n"
        "screenshot framework_chest_prize\n"
        "tap PopupChestKey/Card/btnClose\n"
        "wait 1\n"
        "expect_inactive PopupChestKey/Card\n"
        "expect_pref KEY 0\n";
    const AppRun run = RunAppScript(dir, script, kScene);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"framework_chests", "framework_chest_prize"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

// Offline, the guard stops the scene behind its overlay within its ten-second period; back online it
// lets go within a second. The framework lobby shows its tutorial hand until play is pressed.
TEST(FrameworkScreensScript, TheOfflineGuardHoldsTheSceneUntilTheNetworkIsBackAndTheLobbyOpens) {
    const auto dir = MakeTempDir("framework-offline");
    const std::string script =
        "wait_real 2\n"
        "expect_text txtState \"ready\"\n"
        "network off\n"
        "wait_real 10\n"
        "expect_active PopupNoInternet/Overlay\n"
        "expect_buttons_clear\n"
        "screenshot framework_offline\n"
        "tap btnOpenSetting\n"
        "network on\n"
        "wait_real 1\n"
        "expect_inactive PopupNoInternet/Overlay\n"
        "drag 828 403 636 403 0.5\n"
        "wait 0.5\n"
        "expect_text txtBodies \"push -3,-6  drag 1,-6\"\n"
        "tap btnTestLobby\n"
        "wait 1\n"
        "expect_active UiMainLobby/btnPlay/objTut\n"
        "expect_buttons_clear\n"
        "screenshot framework_lobby\n"
        "tap UiMainLobby/btnPlay\n"
        "wait 1\n"
        "expect_pref TutLobby 1\n"
        "expect_inactive UiMainLobby/Background\n"
        "tap btnTestLobby\n"
        "wait 1\n"
        "expect_inactive UiMainLobby/btnPlay/objTut\n";
    const AppRun run = RunAppScript(dir, script, kScene);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"framework_offline", "framework_lobby"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
