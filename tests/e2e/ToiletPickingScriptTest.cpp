// Toilet picking's play field in the real app, headless, from a fresh install (the test executable's
// scene of one level, until the game's round comes): guests dragged from the waiting room onto toilets
// where a player drags them, a seated guest turned angry, a broken toilet that takes nobody, a seated
// guest that jumps with the board still while it flies, and the level won.
#include <filesystem>
#include <string>

#include "AppRunner.h"

namespace {

void ExpectShots(const std::filesystem::path& dir, std::initializer_list<const char*> shots) {
    for (const char* shot : shots)
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST(ToiletPickingScript, AGuestLandingBesideAJumperSendsItFlyingAndTheLevelIsWon) {
    // The eighth level: one row of seven, the jumping guest in the middle jumps to the end.
    for (const char* size : {"1080x1920", "540x960"}) {
        SCOPED_TRACE(size);
        auto dir = MakeTempDir("toilet-jump");
        AppRun run = RunAppScript(
            dir,
            Script({"frames 3", "expect_probe guests_waiting = 3", "expect_animation Guest_0/Body Waiting",
                    "expect_animation Guest_3/Body Peeing", "screenshot toilet_jump_start",
                    "drag_path 0.5 Guest_0 Toilet_2_0", "frames 6", "expect_probe jumping = 1",
                    "expect_probe input = 0", "expect_animation Guest_3/Body Jumping",
                    "screenshot toilet_jump_air", "wait 0.8", "expect_probe jumping = 0",
                    "expect_probe input = 1", "expect_animation Guest_3/Body Peeing",
                    "expect_probe guests_content = 1",
                    // Held over the field, then let go where no toilet is: back it goes.
                    "press Guest_1", "move 540 1500 0.3", "screenshot toilet_jump_held", "release",
                    "frames 2", "expect_probe guests_waiting = 2", "expect_animation Guest_1/Body Waiting",
                    "drag_path 0.5 Guest_1 Toilet_0_0", "frames 2", "expect_probe result = playing",
                    "drag_path 0.5 Guest_2 Toilet_4_0", "frames 2", "expect_probe guests_waiting = 0",
                    "expect_probe guests_content = 3", "expect_probe result = win",
                    "expect_animation Guest_2/Body Landing", "wait 0.5",
                    "expect_animation Guest_2/Body Peeing", "screenshot toilet_jump_won"}),
            std::string("--scene ToiletPickingTest_7 --window-size ") + size);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        ExpectShots(dir, {"toilet_jump_start", "toilet_jump_air", "toilet_jump_held", "toilet_jump_won"});
    }
}

TEST(ToiletPickingScript, ThreeRowsABrokenToiletTakesNobodyAndASeatedGuestGetsAngry) {
    // The tenth level: three rows, a seated guest at the top, a broken toilet in the middle row and a
    // jumping guest in the bottom row.
    auto dir = MakeTempDir("toilet-rows");
    AppRun run = RunAppScript(
        dir,
        Script({"frames 3", "screenshot toilet_rows_start", "drag_path 0.5 Guest_0 Toilet_2_1", "frames 2",
                "expect_probe guests_waiting = 6", "expect_animation Guest_0/Body Waiting",
                // Beside the seated guest: both unhappy, the seated one turns angry.
                "drag_path 0.5 Guest_0 Toilet_0_0", "frames 2", "expect_probe guests_waiting = 5",
                "expect_probe guests_content = 0", "expect_animation Guest_6/Body AngryLeft", "wait 0.5",
                "expect_animation Guest_0/Body PeeingSweat", "expect_active Guest_6/Thinking",
                "screenshot toilet_rows_angry",
                // Moved away to a separated toilet: content, the seated guest calm.
                "drag_path 0.5 Guest_0 Toilet_4_0", "frames 2", "expect_probe guests_content = 1",
                "expect_inactive Guest_6/Thinking", "expect_animation Guest_6/Body Peeing",
                "drag_path 0.5 Guest_1 Toilet_0_1", "drag_path 0.5 Guest_2 Toilet_3_1", "frames 2",
                "expect_probe guests_content = 3", "screenshot toilet_rows_seated"}),
        "--scene ToiletPickingTest_9");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ExpectShots(dir, {"toilet_rows_start", "toilet_rows_angry", "toilet_rows_seated"});
}

TEST(ToiletPickingScript, TwoRowsAJumperCrossesToTheOtherRowAndFiveGuestsFitOnlyThen) {
    // The ninth level: the jumping guest in the top row blocks two toilets until a guest lands beside
    // it and sends it to the end of the lower row.
    auto dir = MakeTempDir("toilet-two-rows");
    AppRun run = RunAppScript(dir,
                              Script({"frames 3",
                                      "screenshot toilet_two_rows_start",
                                      "drag_path 0.5 Guest_0 Toilet_0_0",
                                      "frames 8",
                                      "expect_probe jumping = 1",
                                      "expect_animation Guest_5/Body Jumping",
                                      "screenshot toilet_two_rows_air",
                                      "wait 0.8",
                                      "expect_probe input = 1",
                                      "expect_animation Guest_5/Body Peeing",
                                      "expect_probe guests_content = 1",
                                      "drag_path 0.5 Guest_1 Toilet_2_0",
                                      "drag_path 0.5 Guest_2 Toilet_4_0",
                                      "drag_path 0.5 Guest_3 Toilet_0_1",
                                      "frames 2",
                                      "expect_probe result = playing",
                                      "drag_path 0.5 Guest_4 Toilet_2_1",
                                      "frames 2",
                                      "expect_probe guests_content = 5",
                                      "expect_probe result = win",
                                      "screenshot toilet_two_rows_won"}),
                              "--scene ToiletPickingTest_8 --window-size 540x960");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ExpectShots(dir, {"toilet_two_rows_start", "toilet_two_rows_air", "toilet_two_rows_won"});
}

}  // namespace
