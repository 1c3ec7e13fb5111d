// The 2D physics in the real app, headless: balls dropped into a cup are counted by a trigger, a world
// collider takes taps through the event system, and the debug view draws the colliders in screenshots.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppRunner.h"

namespace {

TEST(PhysicsScript, BallsFillTheCupAndTheLeverTakesTaps) {
    auto dir = MakeTempDir("physics");
    AppRun run = RunAppScript(
        dir,
        Script({"frames 2", "expect_text txtCount \"balls in cup: 0\"", "screenshot physics_start",
                "physics_debug on", "wait 1", "screenshot physics_falling_debug", "wait 3",
                "expect_text txtCount \"balls in cup: 8\"", "tap Lever", "frames 2",
                "expect_text txtTaps \"taps: 1\"", "screenshot physics_settled_debug", "physics_debug off",
                "tap Lever", "frames 2", "expect_text txtTaps \"taps: 2\"", "screenshot physics_settled"}),
        "--scene PhysicsTest");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (auto* shot : {"physics_start", "physics_falling_debug", "physics_settled_debug", "physics_settled"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST(PhysicsScript, ABadDebugStepIsReported) {
    auto dir = MakeTempDir("physics-bad");
    AppRun run = RunAppScript(dir, Script({"physics_debug maybe"}), "--scene PhysicsTest");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("physics_debug needs on or off"), std::string::npos) << run.output;
}

}  // namespace
