// Sprite masks: what a masked renderer shows inside and outside a mask's area, the mask's sorting
// range, switches at run time, a moving mask, skeletons and text, and the window drawing alike.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderTestUtil.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

const Color kSky = Color::FromHex(0x102030);
const Color kPaint = Color::FromHex(0xE03030);
using Interaction = SpriteMaskInteraction;

// 180 x 320 pixels, 10 pixels per world unit: world (x, y) lands on pixel (90 + 10x, 160 + 10y).
class SpriteMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        SortingLayers::Reset();
        render_test::SmallWorldScreen(kSky)->gameObject()->tag = "MainCamera";
        // A picture whose left half is opaque and right half clear, and a plain red one.
        data.WriteSprite("left_half", 8, 8, [](int x, int) {
            return SDL_Color{255, 255, 255, static_cast<Uint8>(x < 4 ? 255 : 0)};
        });
        data.WriteSprite("red", 2, 2, [](int, int) { return SDL_Color{0xE0, 0x30, 0x30, 255}; });
        Renderer::SetDataDirectory(data.root.string());
    }
    void TearDown() override {
        Runtime::Reset();
        Renderer::Shutdown();
        SortingLayers::Reset();
        RenderAssets::Reset();
    }

    SpriteRenderer* Paint(const char* name, Vector2 size, bool picture, Interaction interaction,
                          int order = 0) {
        auto* s = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        s->size = size;
        s->color = picture ? Color::white() : kPaint;
        if (picture) s->sprite = "red";
        s->sortingOrder = order;
        s->maskInteraction = interaction;
        return s;
    }
    SpriteMask* Mask(const char* name, Vector3 at, Vector2 size, SpriteShape shape, const char* sprite = "") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* mask = go->AddComponent<SpriteMask>();
        mask->size = size;
        mask->shape = shape;
        mask->sprite = sprite;
        return mask;
    }
    Color32 At(Vector2 world) {
        Renderer::Render();
        return Renderer::offscreen()->GetPixel(90 + static_cast<int>(world.x * 10),
                                               160 + static_cast<int>(world.y * 10));
    }
    bool Painted(Vector2 world) { return render_test::Near(At(world), Color32::From(kPaint)); }
    bool Sky(Vector2 world) { return render_test::Near(At(world), Color32::From(kSky)); }

    render_test::ScratchData data;
};

struct AreaCase {
    const char* name;
    SpriteShape shape;
    const char* sprite;
    Vector2 inside;
    Vector2 outside[2];  // within the mask's bounds but not its area, and beyond its bounds
};

void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

struct InteractionCase {
    Interaction interaction;
    bool picture;  // the masked renderer draws a picture, or its shape
};

class MaskAreas : public SpriteMaskTest,
                  public ::testing::WithParamInterface<std::tuple<AreaCase, InteractionCase>> {};

TEST_P(MaskAreas, ShowTheRendererInsideOrOutsideTheArea) {
    const auto& [area, how] = GetParam();
    Paint("field", {16, 30}, how.picture, how.interaction);
    Mask("mask", {0, 0, 0}, {10, 10}, area.shape, area.sprite);
    const bool shownInside = how.interaction != Interaction::VisibleOutsideMask;
    const bool shownOutside = how.interaction != Interaction::VisibleInsideMask;
    EXPECT_EQ(Painted(area.inside), shownInside);
    EXPECT_EQ(Sky(area.inside), !shownInside);
    for (Vector2 outside : area.outside) {
        EXPECT_EQ(Painted(outside), shownOutside) << outside.x << "," << outside.y;
        EXPECT_EQ(Sky(outside), !shownOutside) << outside.x << "," << outside.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CircleAndPicture, MaskAreas,
    ::testing::Combine(
        ::testing::Values(
            // (4, 4) is within the circle's square but not the circle; (2.5, 0) is the picture's clear half.
            AreaCase{"circle", SpriteShape::Circle, "", {0, 4.5f}, {{4, 4}, {7, 0}}},
            AreaCase{"picture", SpriteShape::Rectangle, "left_half", {-2.5f, 3}, {{2.5f, 0}, {0, -7}}}),
        ::testing::Values(InteractionCase{Interaction::None, true},
                          InteractionCase{Interaction::VisibleInsideMask, true},
                          InteractionCase{Interaction::VisibleOutsideMask, true},
                          InteractionCase{Interaction::VisibleInsideMask, false},
                          InteractionCase{Interaction::VisibleOutsideMask, false})));

TEST_F(SpriteMaskTest, AMaskActsOnlyWithinItsSortingRange) {
    // Two masked pictures side by side in one scene, each with its mask: neither clips the other.
    SortingLayers::Set({"Default", "Front"});
    SpriteRenderer* back = Paint("back", {16, 30}, false, Interaction::VisibleInsideMask, 0);
    SpriteRenderer* front = Paint("front", {16, 30}, false, Interaction::VisibleInsideMask, 5);
    front->sortingLayer = "Front";
    front->color = Color::FromHex(0x30E030);
    SpriteMask* left = Mask("left", {-4, 0, 0}, {6, 6}, SpriteShape::Rectangle);
    SpriteMask* right = Mask("right", {4, 0, 0}, {6, 6}, SpriteShape::Rectangle);
    left->isCustomRangeActive = right->isCustomRangeActive = true;
    left->backSortingOrder = -10, left->frontSortingOrder = 10;  // the whole Default layer
    right->backSortingLayer = right->frontSortingLayer = "Front";
    right->backSortingOrder = right->frontSortingOrder = 5;
    EXPECT_TRUE(Painted({-4, 0}));
    EXPECT_TRUE(render_test::Near(At({4, 0}), Color32::From(front->color)));
    EXPECT_TRUE(Sky({0, 10}));
    // Out of the right mask's range, the front picture has no mask left and shows nowhere.
    right->frontSortingOrder = 4;
    EXPECT_TRUE(Sky({4, 0}));
    EXPECT_TRUE(Painted({-4, 0}));
    // An unmasked renderer is never cut, in range or not.
    back->maskInteraction = Interaction::None;
    EXPECT_TRUE(Painted({0, 10}));
}

TEST_F(SpriteMaskTest, InteractionMaskSwitchAndMovementTakeEffectOnTheNextFrame) {
    SpriteRenderer* field = Paint("field", {16, 30}, true, Interaction::None);
    SpriteMask* mask = Mask("window", {0, 0, 0}, {4, 4}, SpriteShape::Circle);
    EXPECT_TRUE(Painted({0, 8}));
    field->maskInteraction = Interaction::VisibleInsideMask;
    EXPECT_TRUE(Sky({0, 8}));
    EXPECT_TRUE(Painted({0, 0}));
    // The mask moves (its area follows the transform, also rotated and scaled) ...
    mask->transform()->SetPosition({0, 8, 0});
    EXPECT_TRUE(Painted({0, 8}));
    EXPECT_TRUE(Sky({0, 0}));
    mask->transform()->SetLocalScale({3, 1, 1});
    mask->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_TRUE(Painted({0, 13}));  // 6 wide turned upright: reaches 3 units up
    EXPECT_TRUE(Sky({4, 8}));
    // ... is hidden, and comes back, like any object.
    mask->gameObject()->SetActive(false);
    EXPECT_TRUE(Sky({0, 8}));
    field->maskInteraction = Interaction::VisibleOutsideMask;
    EXPECT_TRUE(Painted({0, 8}));
    mask->gameObject()->SetActive(true);
    EXPECT_TRUE(Sky({0, 8}));
    mask->SetEnabled(false);
    EXPECT_TRUE(Painted({0, 8}));
}

TEST_F(SpriteMaskTest, AConcavePolygonMaskCutsItsNotch) {
    Paint("field", {16, 30}, false, Interaction::VisibleInsideMask);
    SpriteMask* mask = Mask("u", {0, 0, 0}, {1, 1}, SpriteShape::Polygon);
    mask->points = {{-6, -4}, {6, -4}, {6, 4}, {2, 4}, {2, 0}, {-2, 0}, {-2, 4}, {-6, 4}};  // a U
    EXPECT_TRUE(Painted({-4, 2}));
    EXPECT_TRUE(Painted({0, -2}));
    EXPECT_TRUE(Sky({0, 2}));  // the notch, inside the hull
    EXPECT_TRUE(Sky({0, 8}));
}

TEST_F(SpriteMaskTest, AWorldSkeletonAndWorldTextAreCut) {
    auto* figure = GameObject::Create("figure")->AddComponent<WorldSkeleton>();
    ASSERT_TRUE(figure->SetRig("test_figure"));
    figure->maskInteraction = Interaction::VisibleInsideMask;
    const Color32 body = Color32::From(Color::FromHex(0xE04040));
    // The body (under the centre) is inside a mask that stops short of the arm (1.5 units right).
    Mask("cover", {-2, 0, 0}, {6, 6}, SpriteShape::Rectangle);
    EXPECT_TRUE(render_test::Near(At({0, -1}), body));
    EXPECT_TRUE(Sky({1.5f, 0}));
    figure->maskInteraction = Interaction::VisibleOutsideMask;
    EXPECT_TRUE(Sky({0, -1}));
    EXPECT_FALSE(Sky({1.5f, 0}));
    figure->gameObject()->SetActive(false);

    auto* text = GameObject::Create("label")->AddComponent<TextMesh>();
    text->text = "WWWWWW";
    text->size = 3;
    text->color = Color::white();
    text->maskInteraction = Interaction::VisibleOutsideMask;
    Renderer::Render();
    auto inked = [](int x0, int x1) {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 140; y < 180; ++y)
                count += !render_test::Near(Renderer::offscreen()->GetPixel(x, y), Color32::From(kSky), 8);
        return count;
    };
    // The mask covers x < 1 (pixels below 100): no ink there, ink to its right.
    EXPECT_EQ(inked(40, 99), 0);
    EXPECT_GT(inked(101, 160), 0);
    text->maskInteraction = Interaction::None;
    Renderer::Render();
    EXPECT_GT(inked(40, 99), 0);
}

TEST_F(SpriteMaskTest, TheWindowDrawsMaskedRenderersAsTheOffscreenSurfaceDoes) {
    auto build = [] {
        auto* field = GameObject::Create("field")->AddComponent<SpriteRenderer>();
        field->sprite = "red";
        field->size = {20, 40};
        field->maskInteraction = Interaction::VisibleInsideMask;
        auto* dot = GameObject::Create("dot")->AddComponent<SpriteRenderer>();
        dot->shape = SpriteShape::Circle;
        dot->size = {8, 8};
        dot->color = Color::FromHex(0x3060E0);
        dot->maskInteraction = Interaction::VisibleOutsideMask;
        GameObject* maskObject = GameObject::Create("mask");
        maskObject->transform()->SetPosition({1, 2, 0});
        maskObject->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
        auto* mask = maskObject->AddComponent<SpriteMask>();
        mask->shape = SpriteShape::RoundedRectangle;
        mask->size = {9, 5};
        mask->cornerRadius = 1.5f;
    };
    auto camera = [] {
        auto* c = GameObject::Create("Main Camera")->AddComponent<Camera>();
        c->transform()->SetPosition({0, 0, -10});
        c->orthographicSize = 16;
        c->backgroundColor = kSky;
    };
    test_support::TempDir shots{"mask_shots"};
    auto take = [&](const char* name) {
        std::string path = (shots.Path() / name).string();
        EXPECT_TRUE(Renderer::Screenshot(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return rgba;
    };
    Runtime::Reset();
    ASSERT_TRUE(Renderer::InitOffscreen(540, 960));
    camera();
    build();
    SDL_Surface* offscreen = take("offscreen.png");
    // The window draws what a frame recording replays: the recorded masked calls make the same picture.
    {
        OffscreenPainter& direct = *Renderer::offscreen();
        Renderer::Render();
        std::vector<uint32_t> drawn = render_test::Pixels(direct);
        FrameRecorder recording;
        recording.Begin(direct);
        Renderer::RenderFrame(recording);
        direct.BeginFrame();
        direct.Clear(Color::black());
        recording.Replay(direct);
        EXPECT_TRUE(render_test::Pixels(direct) == drawn) << "the replayed frame differs";
    }
    Runtime::Reset();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (!Renderer::InitWindow(540, 960)) {
        SDL_FreeSurface(offscreen);
        GTEST_SKIP() << "no SDL video driver at all";
    }
    camera();
    build();
    Runtime::StepFrames(2);  // drawn through the window's frame recording
    SDL_Surface* window = take("window.png");
    ASSERT_TRUE(offscreen && window);
    ASSERT_EQ(offscreen->w, window->w);
    ASSERT_EQ(offscreen->h, window->h);
    int differing = 0, red = 0, blue = 0;
    for (int y = 0; y < offscreen->h; ++y)
        for (int x = 0; x < offscreen->w; ++x) {
            auto* a = static_cast<const uint8_t*>(offscreen->pixels) + y * offscreen->pitch + x * 4;
            auto* b = static_cast<const uint8_t*>(window->pixels) + y * window->pitch + x * 4;
            differing += std::abs(a[0] - b[0]) > 2 || std::abs(a[1] - b[1]) > 2 || std::abs(a[2] - b[2]) > 2;
            red += a[0] == 0xE0 && a[1] == 0x30;
            blue += a[0] == 0x30 && a[2] == 0xE0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(red, 1000);  // both masked renderers show somewhere
    EXPECT_GT(blue, 1000);
    SDL_FreeSurface(offscreen);
    SDL_FreeSurface(window);
}

}  // namespace
