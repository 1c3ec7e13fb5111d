// The mode-unlock popup in the test executable's host scene: opened by one caller and closed, opened
// by a second, then one rewarded video at a time up to the three the mode needs; the last one runs the
// second caller's action and closes the popup.
#include <filesystem>
#include <string>

#include "AppRunner.h"
#include "RunRecords.h"

TEST(UnlockModeScript, VideosOneAtATimeUnlockTheModeForTheLastCaller) {
    const auto dir = MakeTempDir("unlock-mode");
    std::vector<std::string> steps = {"wait_real 2",
                                      "screenshot unlock_host",
                                      "tap btnOpenA",
                                      "wait 0.5",
                                      "expect_text txtLimitLevel \"LEVEL 5\"",
                                      "expect_text txtVideoBtn 0/3",
                                      "expect_text txtProgress \"PROGRESS LVL: 1/5\"",
                                      "expect_text txtVideo \"OR WATCH 3 VIDEOS\"",
                                      "expect_buttons_clear",
                                      "screenshot unlock_popup",
                                      "tap btnClosePopUp",
                                      "expect_inactive PopupUnlockMode",
                                      "tap btnOpenB",
                                      "wait 0.5"};
    for (int video = 1; video <= 3; ++video) {
        steps.insert(steps.end(), {"tap btnUnlockVideo", "wait_real 6", "ad_close", "wait 0.5",
                                   "expect_probe videos = " + std::to_string(video)});
        if (video < 3)
            steps.insert(steps.end(), {"expect_text txtVideoBtn " + std::to_string(video) + "/3",
                                       "expect_probe unlocked = none",
                                       "screenshot unlock_video_" + std::to_string(video)});
    }
    steps.insert(steps.end(), {"expect_probe unlocked = B", "expect_inactive PopupUnlockMode",
                               "expect_text txtState \"Unlocked for B\"", "screenshot unlock_done"});
    const AppRun run = RunAppScript(dir, Script(steps), "--scene UnlockModeTest");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    KeepShots(dir);
    for (const char* shot : {"unlock_host", "unlock_popup", "unlock_video_1", "unlock_video_2", "unlock_done"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
