// The pitch-shift scene in the real app, headless: a loop played as recorded, faster and higher, and
// faster at its own tone through its output group's shift.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppRunner.h"

namespace {

TEST(PitchShiftScript, TheLoopSpeedsUpWithOrWithoutItsTone) {
    auto dir = MakeTempDir("pitch-shift");
    AppRun run = RunAppScript(
        dir,
        Script({"frames 2", "expect_probe pitch = 1", "expect_probe group_shift = 1", "wait 1",
                "expect_probe clip_time > 0.95", "expect_probe clip_time < 1.05", "screenshot pitch_recorded",
                "tap btnFaster", "frames 1", "expect_probe pitch = 1.25", "expect_probe group_shift = 1",
                "tap btnFasterSameTone", "frames 1", "expect_probe pitch = 1.25",
                "expect_probe group_shift > 0.799", "expect_probe group_shift < 0.801",
                "screenshot pitch_faster_same_tone",
                // 0.8 s at 1.25 moves the 2 s loop on by a second, shift or no shift: past its end, round
                // to its start.
                "expect_probe clip_time > 1.1", "expect_probe clip_time < 1.4", "wait 0.8",
                "expect_probe clip_time > 0.1", "expect_probe clip_time < 0.4", "tap btnRecorded", "frames 1",
                "expect_probe group_shift = 1", "expect_probe pitch = 1"}),
        "--scene PitchShiftTest");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (auto* shot : {"pitch_recorded", "pitch_faster_same_tone"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
