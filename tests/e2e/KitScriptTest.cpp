// The kit's pieces in the real app, headless: a picture seen through a moving masked window, a
// joystick held, moved and let go by the held-pointer steps, and paths dragged through canvas points
// and through world objects under an orthographic and a perspective camera.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppRunner.h"

namespace {

TEST(KitScript, AHeldPointerSteersTheJoystickAcrossWaitsAndScreenshots) {
    auto dir = MakeTempDir("kit-stick");
    AppRun run = RunAppScript(
        dir,
        Script({"frames 2", "wait_probe window_x < -1.5", "screenshot kit_window_left",
                "wait_probe window_x > 1.5", "screenshot kit_window_right",
                // The base is at canvas (540, 400), 150 pixels across to its rim.
                "press_at 540 400", "expect_probe stick_held = 1", "expect_probe stick_x = 0",
                // Half way through a move over a second the knob is half way: the event system drags.
                "move 690 400 1", "expect_probe stick_x > 0.99", "expect_probe stick_held = 1", "wait 0.5",
                "wait_probe shape_x > 3", "expect_probe stick_held = 1", "screenshot kit_stick_right",
                "move 540 550", "expect_probe stick_y > 0.99", "expect_probe stick_x < 0.01", "release",
                "expect_probe stick_held = 0", "expect_probe stick_x = 0", "expect_probe stick_y = 0",
                // A press on the button inside the area clicks it and leaves the stick alone.
                "press btnReset", "expect_probe stick_held = 0", "release", "frames 1",
                "expect_probe shape_x = 0"}),
        "--scene KitTest");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (auto* shot : {"kit_window_left", "kit_window_right", "kit_stick_right"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST(KitScript, AMoveOverTimeDragsAFrameAtATime) {
    auto dir = MakeTempDir("kit-move");
    // The shape runs at 4 units a second times the stick. A knob pushed out evenly over a second has
    // carried it 2 units by the end; one moved at once, 4.
    AppRun run =
        RunAppScript(dir,
                     Script({"frames 2", "press 540 400", "move 690 400 1", "expect_probe stick_x > 0.99",
                             "expect_probe shape_x > 1.7", "expect_probe shape_x < 2.4", "release"}),
                     "--scene KitTest");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(KitScript, AMoveUntilAProbeHoldsStopsThereAndFailsWhenItNeverDoes) {
    auto dir = MakeTempDir("kit-move-until");
    // Pushed out over two seconds, the knob is past half way after about one: the move stops there, the
    // pointer still down.
    AppRun run = RunAppScript(dir,
                              Script({"frames 2", "press 540 400", "move 690 400 2 until stick_x >= 0.5",
                                      "expect_probe stick_x >= 0.5", "expect_probe stick_x < 0.6",
                                      "expect_probe stick_held = 1", "wait 0.5", "expect_probe stick_x < 0.6",
                                      "release"}),
                              "--scene KitTest");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    run = RunAppScript(dir, Script({"frames 2", "press 540 400", "move 690 400 0.5 until stick_x > 2"}),
                       "--scene KitTest");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("never held along the move"), std::string::npos) << run.output;
    run = RunAppScript(dir, Script({"frames 2", "move 690 400 1 until stick_x >> 2"}), "--scene KitTest");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("move ... until needs NAME OP VALUE"), std::string::npos) << run.output;
}

TEST(KitScript, DragPathPassesCanvasPointsAndWorldObjectsThroughTheirCameras) {
    auto dir = MakeTempDir("kit-path");
    // A is at canvas (240, 1360) and B at (840, 1360) through the orthographic camera; C is drawn only
    // by the perspective camera, far from where the orthographic one would put it.
    AppRun run = RunAppScript(
        dir,
        Script({"frames 2", "drag_path 1 240,1360 840,1360", "expect_probe visited = A,B",
                "drag_path 1.5 DotB DotA DotC", "expect_probe visited = B,A,C", "press DotC",
                "move 240 1360 0.5", "expect_probe visited = C,A", "screenshot kit_path", "release"}),
        "--scene KitTest");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(KitScript, AScriptThatEndsWithThePointerDownLetsItGo) {
    auto dir = MakeTempDir("kit-end-held");
    AppRun run = RunAppScript(
        dir, Script({"frames 2", "press_at 540 400", "move 600 400", "expect_probe stick_held = 1"}),
        "--scene KitTest");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    run = RunAppScript(dir, Script({"expect_pref KitTest_releases 1"}), "--scene KitTest");
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

struct BadStep {
    const char* line;
    const char* says;
};

TEST(KitScript, AMalformedPointerStepExitsWithTwoNamingItsLine) {
    for (const BadStep& bad :
         {BadStep{"move 10", "move needs X Y [SECONDS]"},
          BadStep{"move 10 20 -1", "move needs X Y [SECONDS]"}, BadStep{"press", "press needs PATH, or X Y"},
          BadStep{"press_at 10", "press_at needs X Y"}, BadStep{"release now", "release takes nothing"},
          BadStep{"drag_path 1 10,20", "drag_path needs SECONDS and two or more points"},
          BadStep{"drag_path 1 10,20 x,y", "'x,y' is neither X,Y nor an object path"}}) {
        auto dir = MakeTempDir("kit-bad");
        AppRun run = RunAppScript(dir, Script({"frames 1", "wait 0", bad.line}), "--scene KitTest");
        EXPECT_EQ(run.exitCode, 2) << bad.line << "\n" << run.output;
        EXPECT_NE(run.output.find("line 3"), std::string::npos) << bad.line << "\n" << run.output;
        EXPECT_NE(run.output.find(bad.says), std::string::npos) << bad.line << "\n" << run.output;
    }
    // Pointer steps in the wrong state fail when they run, naming the line.
    auto dir = MakeTempDir("kit-state");
    AppRun run = RunAppScript(dir, Script({"frames 1", "release"}), "--scene KitTest");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("line 2"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the pointer is not down"), std::string::npos) << run.output;
}

}  // namespace
