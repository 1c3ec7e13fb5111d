// The normal HUD's camera button in a tap game of the shipped app: a press turns the front camera on (the
// device grants the camera unless told otherwise) and its moving test picture shows in its frame over
// the game; a second press turns it off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AppRunner.h"

namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CameraOverlayScript, TheCameraButtonShowsTheMovingPictureInItsFrameAndTurnsItOff) {
    const auto dir = MakeTempDir("camera-overlay");
    const AppRun run = RunAppScript(dir,
                                    "wait 7\n"
                                    "tap LVL_TAP_BOBA\n"
                                    "wait 1.5\n"
                                    "expect_active UIInGameNormal/objRightSide/btnCamera\n"
                                    "tap btnCamera\n"
                                    "wait 1\n"
                                    "expect_active displayBox/imgCam\n"
                                    "screenshot camera_on\n"
                                    "wait 0.5\n"
                                    "screenshot camera_later\n"
                                    "tap btnCamera\n"
                                    "wait 0.3\n"
                                    "expect_inactive displayBox/imgCam\n"
                                    "screenshot camera_off\n",
                                    "", false);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : {"camera_on", "camera_later", "camera_off"})
        EXPECT_TRUE(std::filesystem::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
    EXPECT_NE(FileBytes(dir / "shots" / "camera_on.png"), FileBytes(dir / "shots" / "camera_later.png"))
        << "the picture moves";
}

}  // namespace
