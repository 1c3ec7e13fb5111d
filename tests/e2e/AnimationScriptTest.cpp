// The animation components in the real app: a skinned figure, an animator and particles, tapped as a
// player would, with screenshots of each stage.
#include "AppRunner.h"

TEST(AnimationScript, SkinsAnimationsAnimatorAndParticlesFollowTheTaps) {
    // The taps build on each other: the first skin tap gives blue with no peaks, and the pulse
    // raises the count to 1 while the figure keeps spinning. The badge is in Pulse 0.15 s after
    // its tap and back in Rest about 1.05 s after it, with no further tap.
    auto dir = MakeTempDir("animation");
    AppRun run = RunAppScript(dir,
                              Script({"frames 2",
                                      "expect_animation figure wave",
                                      "expect_animation badge Rest",
                                      "wait 0.5",
                                      "screenshot animation_start",
                                      "tap btnSkin",
                                      "expect_text txtStatus \"skin blue, wave, peaks 0\"",
                                      "tap btnAnim",
                                      "expect_animation figure spin",
                                      "tap btnPulse",
                                      "wait 0.15",
                                      "expect_animation badge Pulse",
                                      "screenshot animation_pulse",
                                      "wait 0.4",
                                      "expect_text txtStatus \"skin blue, spin, peaks 1\"",
                                      "wait 0.5",
                                      "expect_animation badge Rest",
                                      "tap btnSkin",
                                      "wait 0.3",
                                      "screenshot animation_green",
                                      "expect_animation nowhere wave"}),
                              "--scene AnimationTest");
    EXPECT_EQ(run.exitCode, 1) << run.output;  // the last step looks at an object that is not there
    // An earlier mismatch would end in a failing exit code as well, so the output must also name
    // the absent object to tie the failure to the last step.
    EXPECT_NE(run.output.find("nowhere"), std::string::npos) << run.output;
    // The third picture is taken just before the failing step, so its file shows that the script
    // got that far.
    for (const char* shot : {"animation_start", "animation_pulse", "animation_green"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}
