// The normal HUD's camera button in a tap game of the shipped app: a press turns the front camera on (the
// device grants the camera unless told otherwise) and its moving test picture shows in its frame over
// the game; a second press turns it off. The picture is judged by the pixels of its own frame only, so
// the game moving beneath proves nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunner.h"

namespace {

// The camera's frame on a 540 x 960 screenshot (top-left origin): the overlay's box of 270 x 360
// reference pixels, 40 from the right edge and 860 below the top, at half scale, a few pixels in from
// its border.
struct Box {
    int left, top, right, bottom;
};
constexpr Box kCameraFrame{385 + 6, 430 + 6, 520 - 6, 610 - 6};

// The RGB pixels of a box of a saved picture, row by row; empty when it cannot be read.
std::vector<uint8_t> PixelsIn(const std::filesystem::path& png, const Box& box) {
    SDL_Surface* decoded = IMG_Load(png.string().c_str());
    if (!decoded) return {};
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(decoded);
    if (!rgb) return {};
    std::vector<uint8_t> pixels;
    if (rgb->w >= box.right && rgb->h >= box.bottom)
        for (int y = box.top; y < box.bottom; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch;
            pixels.insert(pixels.end(), row + box.left * 3, row + box.right * 3);
        }
    SDL_FreeSurface(rgb);
    return pixels;
}

// The share of pixels (0..1) that differ clearly between two pictures of the same box.
double ChangedShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.empty() || a.size() != b.size()) return -1;
    size_t changed = 0;
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        const int d = std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]);
        if (d > 30) ++changed;
    }
    return static_cast<double>(changed) / static_cast<double>(a.size() / 3);
}

TEST(CameraOverlayScript, TheCameraButtonShowsTheMovingPictureInItsFrameAndTurnsItOff) {
    const auto dir = MakeTempDir("camera-overlay");
    const AppRun run = RunAppScript(dir,
                                    "wait 7\n"
                                    "tap LVL_TAP_BOBA\n"
                                    "wait 1.5\n"
                                    "expect_active UIInGameNormal/objRightSide/btnCamera\n"
                                    "screenshot camera_before\n"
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
    const auto shots = dir / "shots";
    const auto before = PixelsIn(shots / "camera_before.png", kCameraFrame);
    const auto on = PixelsIn(shots / "camera_on.png", kCameraFrame);
    const auto later = PixelsIn(shots / "camera_later.png", kCameraFrame);
    const auto off = PixelsIn(shots / "camera_off.png", kCameraFrame);
    ASSERT_FALSE(on.empty());
    EXPECT_GT(ChangedShare(before, on), 0.5) << "the picture fills its frame over the game";
    // The test picture's face drifts across the frame: in half a second some hundred pixels of it
    // change, and not one while the picture stands still.
    EXPECT_GT(ChangedShare(on, later), 0.002) << "the picture in the frame moves";
    EXPECT_GT(ChangedShare(later, off), 0.5) << "and is gone once the camera is off";
}

}  // namespace
