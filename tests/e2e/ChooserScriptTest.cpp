// The item strips and the skin choosers in the real app's test host, with the simulated rewarded ad.
#include "AppRunner.h"

// A vertical strip of four shows item 3 on top: its slot 0 holds a video item. The mark of each strip
// follows the player's choice (free at once, a video item once its video paid).
TEST(ChooserScript, AVideoItemStaysUnlockedAfterARestartAndTheChoosersOpenAndClose) {
    auto dir = MakeTempDir("chooser");
    AppRun first = RunAppScript(
        dir,
        Script({"wait_real 2", "expect_text txtState \"ready\"",
                "expect_active UIChooseItemVertical/ItemChoose0/objVideo", "expect_probe marked_vertical = 0",
                "expect_probe marked_horizontal = 0", "screenshot strips",
                // free items: the mark moves at once
                "tap UIChooseItemVertical/ItemChoose2", "expect_probe marked_vertical = 1",
                "tap UIChooseItemHorizontal/ItemChoose2", "expect_probe marked_horizontal = 2",
                "expect_probe marked_vertical = 1", "screenshot strips_chosen",
                // a video item: chosen once its video paid
                "tap UIChooseItemVertical/ItemChoose0", "wait_real 6", "ad_close", "frames 3",
                "expect_inactive UIChooseItemVertical/ItemChoose0/objVideo", "expect_pref knife_video_3 1",
                "expect_probe marked_vertical = 3", "expect_probe marked_horizontal = 2",
                "screenshot strips_video_chosen", "tap btnOpenSkins", "wait 1",
                "screenshot chooser_free_once", "tap UIChooseSkinAll/btnClose", "wait 1",
                "expect_text txtState \"closed\"", "tap btnOpenSkins", "wait 1",
                "tap UIChooseSkinAll/btnClose", "wait 1", "tap btnOpenThemes", "wait 1",
                "screenshot chooser_first_free", "tap UIChooseSkinCut/btnClose", "wait 1",
                "expect_inactive UIChooseSkinCut"}),
        "--scene ChooserTest");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    AppRun again =
        RunAppScript(dir,
                     Script({"wait_real 2", "expect_inactive UIChooseItemVertical/ItemChoose0/objVideo",
                             "expect_active UIChooseItemVertical/ItemChoose1/objVideo"}),
                     "--scene ChooserTest");
    EXPECT_EQ(again.exitCode, 0) << again.output;
    for (const char* shot :
         {"strips", "strips_chosen", "strips_video_chosen", "chooser_free_once", "chooser_first_free"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
