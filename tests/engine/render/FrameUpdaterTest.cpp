// Bringing a kept picture to each new frame: a fade over a still screen is drawn over a copy of that
// screen, and every frame shows exactly the picture drawn whole, however the frames go on.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/FrameUpdater.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/RenderAssets.h"

using namespace engine;

namespace {

using render_test::Pixels;

// A still screen of many calls (clips among them) with a translucent sheet over it.
struct Scene {
    bool screen = true;  // else the sheet alone, opaque: a splash before it fades
    float sheetAlpha = 1;
    Color tile = Color::FromHex(0x3D6B8C);
    Vector2 dot{100, 100};
};
void DrawScene(Painter& p, const Scene& s) {
    p.Clear(Color::FromHex(0x1B2838));
    Vector2 all[4] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    p.FillQuad(all, Color::FromHex(0x203040));  // an opaque backdrop: what shows starts here
    if (s.screen) {
        for (int i = 0; i < 12; ++i) {
            float x = static_cast<float>(i % 4) * 50, y = static_cast<float>(i / 4) * 60;
            p.PushClip({x, y, 45, 55});
            p.FillRoundedRect({x + 2, y + 2, 60, 60}, 8, i == 5 ? s.tile : Color{0.9f, 0.5f, 0.2f, 0.8f});
            p.PopClip();
            p.FillCircle({x + 20, y + 30}, 6, Color::white());
        }
    }
    Vector2 sheet[4] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    p.FillQuad(sheet, {0.3f, 0.1f, 0.5f, s.sheetAlpha});
    p.FillCircle(s.dot, 30, {1, 1, 0, s.sheetAlpha});
    p.FillCircle({180, 180}, 10, Color::white());  // something still drawn over it all
}

TEST(FrameUpdater, AFadeOverAStillScreenIsDrawnOverItsKeptPictureAndLooksTheSame) {
    auto kept = OffscreenPainter::Create(200, 200), whole = OffscreenPainter::Create(200, 200);
    ASSERT_TRUE(kept && whole);
    FrameUpdater updater;
    FrameRecorder recording;
    int frame = 0;
    auto show = [&](const Scene& scene) {
        ++frame;
        recording.Begin(*kept);
        DrawScene(recording, scene);
        updater.Draw(recording, *kept, [&] {
            kept->BeginFrame();
            return true;
        });
        whole->BeginFrame();
        DrawScene(*whole, scene);
        EXPECT_EQ(Pixels(*kept), Pixels(*whole)) << "frame " << frame;
    };
    show({.screen = false});
    show({.screen = false});
    EXPECT_FALSE(updater.keepsStart()) << "nothing drawn twice whole";
    show({.sheetAlpha = 0.9f});  // the screen appears beneath the fading sheet
    EXPECT_FALSE(updater.keepsStart()) << "the frame before drew none of this screen";
    for (float alpha : {0.8f, 0.6f, 0.4f}) {
        show({.sheetAlpha = alpha});
        EXPECT_TRUE(updater.keepsStart()) << alpha;
    }
    // Something small changing over it is drawn in its area, and the kept picture stays.
    show({.sheetAlpha = 0.4f, .dot = {104, 100}});
    EXPECT_TRUE(updater.keepsStart());
    show({.sheetAlpha = 0.3f, .dot = {104, 100}});
    // A change in the still screen itself: the kept picture goes, and the frame is still right.
    show({.sheetAlpha = 0.2f, .tile = Color::red()});
    EXPECT_FALSE(updater.keepsStart());
    show({.sheetAlpha = 0.1f, .tile = Color::red()});
    EXPECT_TRUE(updater.keepsStart()) << "kept anew";
    show({.sheetAlpha = 0, .tile = Color::red()});
    updater.Forget();
    EXPECT_FALSE(updater.keepsStart());
    show({.sheetAlpha = 0.5f});
}

}  // namespace
