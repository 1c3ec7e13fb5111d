// The speaker tile in an offscreen picture. Set SEROLIN_KEEP_SHOTS=DIR to keep the PNGs.
#include <cstdlib>
#include <filesystem>

#include "AudioAdFixture.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/TestSupport.h"
#include "support/Shots.h"

namespace {

using platform::AudioAdSdk;

// Pictures are 540 x 960 with y counted from the bottom, half the reference size, so distances in
// reference pixels are halved to get the pixel positions in the tests.
class AudioAdTileTest : public AudioAdTest {
protected:
    void SetUp() override {
        AudioAdTest::SetUp();
        ASSERT_TRUE(engine::Renderer::InitOffscreen(540, 960));
        engine::UISystem::SetScreenSize(540, 960);
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // 200 x 200 reference pixels in the middle: 100 x 100 picture pixels from (220, 430).
        engine::GameObject* slot = engine::ui::CreateUIObject("IconSlot", canvas->transform());
        static_cast<engine::RectTransform*>(slot->transform())->SetSizeDelta({200, 200});
        anchor = slot->transform();
        ReadyIcon();
    }
    // Returns the renderer's own painter, not a copy, so pixels must be read before the next call
    // draws over them.
    engine::OffscreenPainter& Shoot(const std::string& name) {
        engine::Renderer::Render();
        test_support::SaveShot(dir.Path(), name);
        return *engine::Renderer::offscreen();
    }
    // Tile accepts a violet and Ink a near white; green below 80 against above 220 means no pixel
    // can pass both.
    static bool Tile(const engine::Color32& c) { return c.b > 130 && c.r > 60 && c.r < 130 && c.g < 80; }
    static bool Ink(const engine::Color32& c) { return c.r > 220 && c.g > 220 && c.b > 220; }
    engine::testing::TempDir dir;
};

TEST_F(AudioAdTileTest, ASpeakerTileCoversTheAnchorWhileTheAdIsUpAndGoesWithIt) {
    EXPECT_FALSE(Tile(Shoot("audio_icon_before").GetPixel(228, 480)));  // ready, not shown
    AudioAdSdk::ShowAd(kIcon);
    // The tile is looked for only after a frame has run since ShowAd; RemoveAd below gets a frame
    // too.
    engine::Runtime::StepFrames(1);
    auto& shown = Shoot("audio_icon_shown");
    EXPECT_TRUE(Tile(shown.GetPixel(228, 480)));  // inside the anchor, left of the speaker
    EXPECT_TRUE(Tile(shown.GetPixel(312, 520)));
    EXPECT_TRUE(Ink(shown.GetPixel(245, 480)));    // the speaker's body
    // The anchor spans x 220 to 320 and y 430 to 530, so x 210 lies ten pixels left of it and y
    // 540 ten above.
    EXPECT_FALSE(Tile(shown.GetPixel(210, 480)));  // just outside the anchor
    EXPECT_FALSE(Tile(shown.GetPixel(270, 540)));
    AudioAdSdk::RemoveAd(kIcon);
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(Tile(Shoot("audio_icon_removed").GetPixel(228, 480)));
}

TEST_F(AudioAdTileTest, TheTileFollowsTheAnchorAndHidesWithIt) {
    AudioAdSdk::ShowAd(kIcon);
    engine::Runtime::StepFrames(1);
    auto* rect = static_cast<engine::RectTransform*>(anchor);
    rect->SetAnchoredPosition({-300, 600});  // 150 picture pixels left, 300 up
    auto& moved = Shoot("audio_icon_moved");
    // The square now starts at (70, 730): 220 - 150 and 430 + 300. This point is 8 pixels inside
    // its left edge, as (228, 480) was before the move.
    EXPECT_TRUE(Tile(moved.GetPixel(78, 780)));
    EXPECT_FALSE(Tile(moved.GetPixel(228, 480)));
    anchor->gameObject()->SetActive(false);
    EXPECT_FALSE(Tile(Shoot("audio_icon_hidden").GetPixel(78, 780)));
    EXPECT_EQ(StatusOf(kIcon), platform::AudioAdStatus::Playing);  // the audio goes on
}

}  // namespace
