/*
 * Checks how a window's size becomes a 9:16 screen area, and how window pixels map into that area.
 * Screen is used through static calls and remembers the last size set, so the fixture resets it
 * after each test. The letterbox cases pass the window size as arguments; the other tests set a
 * size first and then read the result back.
 */
#include <gtest/gtest.h>

#include "engine/render/Screen.h"

using namespace engine;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override { Screen::Reset(); }
};

struct LetterboxCase {
    int windowWidth, windowHeight;
    Rect expected;
};

TEST_F(ScreenTest, LetterboxIsTheLargestCentredPortraitRectangle) {
    // The landscape case pins the rounding: 1080 * 9 / 16 is 607.5, which becomes 608, and the
    // left bar is (1920 - 608) / 2 = 656.
    const LetterboxCase cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exactly 9:16
        {1000, 960, {230, 0, 540, 960}},    // wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // tall: bars above and below
        {1920, 1080, {656, 0, 608, 1080}},  // landscape monitor
        {1, 1, {0, 0, 1, 1}},               // never empty
    };
    for (const auto& c : cases) {
        Rect r = Screen::LetterboxFor(c.windowWidth, c.windowHeight);
        EXPECT_EQ(r.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(r.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(r.width, c.expected.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(r.height, c.expected.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

TEST_F(ScreenTest, WindowSizeSetsTheScreenToItsLetterbox) {
    // These are the defaults before a size is set, so they hold only if no earlier test leaves its
    // size behind.
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    Screen::SetWindowSize(1000, 960);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Screen::windowWidth(), 1000);
}

TEST_F(ScreenTest, WindowPixelsMapToScreenPixelsWithYUp) {
    Screen::SetWindowSize(1000, 960);  // letterbox at x 230..770
    // The window's top-left pixel of the letterbox is the screen's top-left corner.
    Vector2 topLeft = Screen::WindowToScreen({230, 0});
    // The half is the pixel's centre: 230 - 230 + 0.5 across, and 960 - 0 - 0.5 up, since y is
    // flipped.
    EXPECT_FLOAT_EQ(topLeft.x, 0.5f);
    EXPECT_FLOAT_EQ(topLeft.y, 959.5f);
    Vector2 bottomRight = Screen::WindowToScreen({769, 959});
    EXPECT_FLOAT_EQ(bottomRight.x, 539.5f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.5f);
    EXPECT_TRUE(Screen::ContainsWindowPoint({230, 0}));
    EXPECT_TRUE(Screen::ContainsWindowPoint({769, 959}));
    EXPECT_FALSE(Screen::ContainsWindowPoint({229, 500}));  // on the left bar
    // The far edge is exclusive: 230 + 540 = 770 is already the right bar.
    EXPECT_FALSE(Screen::ContainsWindowPoint({770, 500}));
    // A point on a bar is not clamped to the screen.
    EXPECT_LT(Screen::WindowToScreen({100, 500}).x, 0);
}

TEST_F(ScreenTest, SetSizeMakesTheWindowTheScreen) {
    Screen::SetSize(720, 1280);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    Rect v = Screen::Viewport();
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.width, 720);
    Screen::SetSize(0, -3);  // nonsense stays usable
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

}  // namespace
