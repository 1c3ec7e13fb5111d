// The window's frame record: replayed, it draws exactly what drawing straight would; compared, it
// tells a still frame from one where anything at all changed, and where: drawing only there over the
// last picture gives the new picture exactly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

struct Scene {
    Color panel = Color::FromHex(0x3D6B8C);
    float radius = 18;
    std::string label = "Score 42";
    Vector2 labelAt{20, 150};
    float labelSize = 22;
    bool bold = true;
    Rect clip{10, 10, 180, 120};
    Color tint{1, 1, 1, 0.5f};
};

// Every kind of call a frame makes, translucent ones included.
void Draw(Painter& p, const Scene& s) {
    p.Clear(Color::FromHex(0x1B2838));
    p.FillRoundedRect({12, 40, 150, 90}, s.radius, s.panel);
    Vector2 quad[4] = {{5, 5}, {60, 12}, {55, 50}, {8, 44}};
    p.FillQuad(quad, Color{0.1f, 0.8f, 0.3f, 0.6f});
    p.FillCircle({150, 30}, 16, Color::red());
    p.FillEllipse({100, 100, 60, 30}, Color{1, 1, 0, 0.7f});
    p.FillPolygon({{170, 10}, {195, 40}, {180, 70}, {175, 35}}, Color::white());
    p.FillTriangles({{{20, 170}, Color::red(), {0, 0}},
                     {{60, 170}, Color::white(), {1, 0}},
                     {{40, 195}, s.tint, {0, 1}}});
    p.DrawLine({0, 0}, {200, 200}, 3, Color{0, 0, 1, 0.8f});
    p.PushClip(s.clip);
    p.DrawText(s.label, s.labelAt, s.labelSize, Color::white(), s.bold);
    p.PushClip({0, 0, 100, 100});
    p.DrawText("nested", {30, 80}, 18, Color{1, 0.5f, 0, 0.9f});
    p.PopClip();
    p.PopClip();
}

std::vector<uint32_t> Pixels(OffscreenPainter& painter) {
    SDL_RenderFlush(painter.sdlRenderer());
    SDL_Surface* surface = painter.surface();
    std::vector<uint32_t> out(static_cast<size_t>(surface->w) * surface->h);
    SDL_LockSurface(surface);
    for (int row = 0; row < surface->h; ++row)
        std::memcpy(&out[static_cast<size_t>(row) * surface->w],
                    static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch, surface->w * 4u);
    SDL_UnlockSurface(surface);
    return out;
}

class FrameRecorderTest : public ::testing::Test {
protected:
    void TearDown() override { RenderAssets::Reset(); }
};

TEST_F(FrameRecorderTest, AReplayDrawsExactlyWhatDrawingStraightDoes) {
    auto straight = OffscreenPainter::Create(200, 200);
    auto replayed = OffscreenPainter::Create(200, 200);
    ASSERT_TRUE(straight && replayed);
    Scene scene;
    Draw(*straight, scene);
    FrameRecorder record;
    record.Begin(*replayed);
    Draw(record, scene);
    EXPECT_EQ(record.width(), 200);
    replayed->Clear(Color::black());  // nothing of the record reaches the surface before the replay
    record.Replay(*replayed);
    EXPECT_EQ(Pixels(*straight), Pixels(*replayed));
}

TEST_F(FrameRecorderTest, TheSameFrameMatchesAndAnyChangeDoesNot) {
    auto target = OffscreenPainter::Create(200, 200);
    ASSERT_TRUE(target);
    auto recordOf = [&](const Scene& scene) {
        auto record = std::make_unique<FrameRecorder>();
        record->Begin(*target);
        Draw(*record, scene);
        return record;
    };
    const auto base = recordOf(Scene{});
    EXPECT_TRUE(recordOf(Scene{})->SameAs(*base));

    struct Case {
        const char* change;
        std::function<void(Scene&)> apply;
    } cases[] = {
        {"a colour", [](Scene& s) { s.panel.g += 0.01f; }},
        {"a radius", [](Scene& s) { s.radius = 17.5f; }},
        {"a text", [](Scene& s) { s.label = "Score 43"; }},
        {"a text's place", [](Scene& s) { s.labelAt.y -= 1; }},
        {"a text's size", [](Scene& s) { s.labelSize = 23; }},
        {"bold", [](Scene& s) { s.bold = false; }},
        {"a clip", [](Scene& s) { s.clip.width = 179; }},
        {"a vertex colour", [](Scene& s) { s.tint.a = 0.4f; }},
    };
    for (const Case& c : cases) {
        Scene changed;
        c.apply(changed);
        EXPECT_FALSE(recordOf(changed)->SameAs(*base)) << c.change;
    }

    // A record reused for another frame forgets the last one, longer texts included.
    FrameRecorder reused;
    reused.Begin(*target);
    Scene longer;
    longer.label = "a label long enough to live on the heap";
    Draw(reused, longer);
    reused.Begin(*target);
    Draw(reused, Scene{});
    EXPECT_TRUE(reused.SameAs(*base));
    reused.Begin(*target);
    EXPECT_FALSE(reused.SameAs(*base)) << "an empty frame";
}

// A frame with a picture in it (a gradient, drawn scaled, so a cut through it would show) and shapes
// that may come and go.
struct Board {
    Vector2 spriteAt{60, 60};
    float spriteSize = 53;
    Color badge = Color::red();
    Vector2 badgeAt{170, 170};
    std::string label = "7";
    bool extraDot = false;
    Color background = Color::FromHex(0x1B2838);
    Rect overSprite{40, 100, 30, 40};
};
void DrawBoard(Painter& p, const Board& b) {
    p.Clear(b.background);
    p.FillRoundedRect({5, 5, 190, 40}, 12, Color{0.2f, 0.6f, 0.9f, 0.8f});
    Vector2 quad[4] = {b.spriteAt,
                       {b.spriteAt.x + b.spriteSize, b.spriteAt.y},
                       {b.spriteAt.x + b.spriteSize, b.spriteAt.y + b.spriteSize},
                       {b.spriteAt.x, b.spriteAt.y + b.spriteSize}};
    p.DrawSprite("gradient", quad, Color{1, 1, 1, 0.9f});
    p.FillQuad(std::array<Vector2, 4>{Vector2{b.overSprite.x, b.overSprite.y},
                                      {b.overSprite.xMax(), b.overSprite.y},
                                      {b.overSprite.xMax(), b.overSprite.yMax()},
                                      {b.overSprite.x, b.overSprite.yMax()}}
                   .data(),
               Color{0, 1, 0, 0.5f});
    if (b.extraDot) p.FillCircle({30, 160}, 9, Color::white());
    p.PushClip({150, 150, 50, 50});
    p.FillCircle(b.badgeAt, 14, b.badge);
    p.DrawText(b.label, {b.badgeAt.x - 6, b.badgeAt.y + 10}, 18, Color::white(), true);
    p.PopClip();
}

// Draws the first frame whole on `kept` and records the second; the areas where they differ.
std::vector<Rect> RecordChange(OffscreenPainter& kept, FrameRecorder& first, FrameRecorder& second,
                               const std::function<void(Painter&)>& drawFirst,
                               const std::function<void(Painter&)>& drawSecond) {
    first.Begin(kept);
    drawFirst(first);
    first.Replay(kept);
    second.Begin(kept);
    drawSecond(second);
    return second.ChangedAreas(first);
}

class FrameRecorderAreaTest : public FrameRecorderTest {
protected:
    void SetUp() override {
        data.WriteSprite("gradient", 9, 7, [](int x, int y) {
            return SDL_Color{static_cast<Uint8>(x * 28), static_cast<Uint8>(y * 36), 128, 255};
        });
        Renderer::SetDataDirectory(data.root.string());
    }
    void TearDown() override {
        Renderer::SetDataDirectory({});
        FrameRecorderTest::TearDown();
    }
    render_test::ScratchData data;
};

TEST_F(FrameRecorderAreaTest, DrawingOnlyTheChangedAreasGivesThePictureDrawnWhole) {
    struct Case {
        const char* change;
        std::function<void(Board&)> apply;
        bool local;  // the areas stay well under the screen
    } cases[] = {
        {"nothing", [](Board&) {}, true},
        {"a colour in a clip", [](Board& b) { b.badge = Color::blue(); }, true},
        {"a text", [](Board& b) { b.label = "8"; }, true},
        {"a shape moved out of its clip",
         [](Board& b) {
             b.badgeAt = {120, 170};
         },
         true},
        {"the picture moved",
         [](Board& b) {
             b.spriteAt = {66.5f, 58};
         },
         true},
        {"the picture grown", [](Board& b) { b.spriteSize = 61; }, true},
        {"a shape over part of the picture", [](Board& b) { b.overSprite.x = 45; }, true},
        {"a shape added", [](Board& b) { b.extraDot = true; }, true},
        {"the background", [](Board& b) { b.background = Color::black(); }, false},
    };
    for (const Case& c : cases) {
        for (bool forward : {true, false}) {  // from the base to the change, and back (a shape removed)
            Board before, after;
            c.apply(forward ? after : before);
            auto kept = OffscreenPainter::Create(200, 200);
            auto whole = OffscreenPainter::Create(200, 200);
            ASSERT_TRUE(kept && whole);
            FrameRecorder first, second;
            std::vector<Rect> areas =
                RecordChange(*kept, first, second, [&](Painter& p) { DrawBoard(p, before); },
                             [&](Painter& p) { DrawBoard(p, after); });
            float drawn = 0;
            for (const Rect& area : areas) {
                EXPECT_EQ(area.x, std::floor(area.x)) << c.change;
                second.ReplayArea(*kept, area);
                drawn += area.width * area.height;
            }
            DrawBoard(*whole, after);
            EXPECT_EQ(Pixels(*kept), Pixels(*whole)) << c.change << (forward ? "" : ", undone");
            if (c.local) {
                EXPECT_LT(drawn, 0.5f * 200 * 200) << c.change;
            }
            if (std::string(c.change) == "nothing") {
                EXPECT_TRUE(areas.empty());
            }
        }
    }
}

TEST_F(FrameRecorderAreaTest, AnAreaThatCutsAPictureTakesAllOfIt) {
    auto target = OffscreenPainter::Create(200, 200);
    ASSERT_TRUE(target);
    Board before, after;
    after.overSprite.x = 45;  // overlaps the picture's left part only
    FrameRecorder first, second;
    first.Begin(*target);
    DrawBoard(first, before);
    second.Begin(*target);
    DrawBoard(second, after);
    std::vector<Rect> areas = second.ChangedAreas(first);
    ASSERT_EQ(areas.size(), 1u);
    Rect picture{60, 60, 53, 53};
    EXPECT_LE(areas[0].x, picture.x);
    EXPECT_GE(areas[0].xMax(), picture.xMax());
    EXPECT_LE(areas[0].y, picture.y);
    EXPECT_GE(areas[0].yMax(), picture.yMax());
}

// A screen with a full-screen opaque backdrop over it (the splash over the lobby): what lies beneath
// is neither drawn nor compared, and whatever lies beneath, the picture is the same.
struct Covered {
    Board below;
    Color cover = Color::FromHex(0x2A1E5C);
    Rect coverRect{0, 0, 200, 200};
    float coverRadius = 0;
    bool roundedCover = false;
    bool clipAround = false;
};
void DrawCovered(Painter& p, const Covered& c) {
    DrawBoard(p, c.below);
    if (c.clipAround) p.PushClip({0, 0, 200, 200});
    if (c.roundedCover) {
        p.FillRoundedRect(c.coverRect, c.coverRadius, c.cover);
    } else {
        const Rect& r = c.coverRect;
        Vector2 quad[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        p.FillQuad(quad, c.cover);
    }
    if (c.clipAround) p.PopClip();
    p.FillCircle({100, 100}, 30, Color{1, 1, 1, 0.5f});
    p.DrawText("over", {80, 60}, 18, Color::white());
}

TEST_F(FrameRecorderAreaTest, WhatAnOpaqueFullScreenFillHidesIsNeitherDrawnNorCompared) {
    auto target = OffscreenPainter::Create(200, 200);
    ASSERT_TRUE(target);
    auto recordOf = [&](const Covered& c) {
        auto record = std::make_unique<FrameRecorder>();
        record->Begin(*target);
        DrawCovered(*record, c);
        return record;
    };
    struct Case {
        const char* cover;
        std::function<void(Covered&)> apply;
        bool hides;
    } cases[] = {
        {"an opaque quad", [](Covered&) {}, true},
        {"one reaching past the screen",
         [](Covered& c) {
             c.coverRect = {-40, -10, 300, 260};
         },
         true},
        {"one ending half a pixel short",
         [](Covered& c) {
             c.coverRect = {0.4f, 0, 199.2f, 199.6f};
         },
         true},
        {"a square-cornered rounded rectangle",
         [](Covered& c) {
             c.roundedCover = true;
             c.coverRadius = 0.3f;
         },
         true},
        {"one nearly opaque", [](Covered& c) { c.cover.a = 0.999f; }, true},
        {"a translucent one", [](Covered& c) { c.cover.a = 0.99f; }, false},
        {"one a pixel short",
         [](Covered& c) {
             c.coverRect = {1, 0, 199, 200};
         },
         false},
        {"rounded corners",
         [](Covered& c) {
             c.roundedCover = true;
             c.coverRadius = 4;
         },
         false},
        {"one inside a clip", [](Covered& c) { c.clipAround = true; }, false},
    };
    for (const Case& c : cases) {
        Covered first, second;
        c.apply(first);
        c.apply(second);
        second.below.badge = Color::blue();
        second.below.background = Color::black();
        auto a = recordOf(first), b = recordOf(second);
        EXPECT_EQ(b->SameAs(*a), c.hides) << c.cover;
        EXPECT_EQ(b->ChangedAreas(*a).empty(), c.hides) << c.cover;
        EXPECT_EQ(a->visibleFrom() > 0, c.hides) << c.cover;
        // Replayed over any picture, the frame shows what drawing it straight does.
        auto straight = OffscreenPainter::Create(200, 200), replayed = OffscreenPainter::Create(200, 200);
        ASSERT_TRUE(straight && replayed);
        DrawCovered(*straight, second);
        replayed->Clear(Color::FromHex(0x808080));
        DrawBoard(*replayed, first.below);
        b->Replay(*replayed);
        EXPECT_EQ(Pixels(*straight), Pixels(*replayed)) << c.cover;
    }

    // What is drawn over the cover still counts, and only where it changed.
    Covered base, moved;
    moved.below.badge = Color::blue();
    auto a = recordOf(base);
    auto record = std::make_unique<FrameRecorder>();
    record->Begin(*target);
    DrawBoard(*record, moved.below);
    Vector2 quad[4] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    record->FillQuad(quad, base.cover);
    record->FillCircle({100, 104}, 30, Color{1, 1, 1, 0.5f});
    record->DrawText("over", {80, 60}, 18, Color::white());
    auto areas = record->ChangedAreas(*a);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_LT(areas[0].width * areas[0].height, 0.5f * 200 * 200);
}

// The texts under a cover are made ready a few at a time, so uncovering them costs no text rendering.
TEST_F(FrameRecorderAreaTest, TextsUnderTheCoverAreMadeReadyAFewAtATime) {
    auto target = OffscreenPainter::Create(200, 200);
    ASSERT_TRUE(target);
    FrameRecorder record;
    record.Begin(*target);
    for (const char* label : {"one", "two", "three"}) record.DrawText(label, {10, 100}, 20, Color::white());
    record.DrawText("bold", {10, 60}, 20, Color::white(), true);
    Vector2 cover[4] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    record.FillQuad(cover, Color::black());
    record.DrawText("shown", {10, 30}, 20, Color::white());
    EXPECT_EQ(record.PrepareHiddenTexts(*target, 3), 3u);
    EXPECT_EQ(target->textCacheSize(), 3u);
    EXPECT_EQ(record.PrepareHiddenTexts(*target, 3), 1u) << "only the one not made yet";
    EXPECT_EQ(record.PrepareHiddenTexts(*target, 3), 0u);
    EXPECT_EQ(target->textCacheSize(), 4u) << "nothing drawn over the cover is made ahead";

    // Uncovered, they are drawn from what was made, exactly as made on the spot.
    FrameRecorder uncovered;
    uncovered.Begin(*target);
    for (const char* label : {"one", "two", "three"})
        uncovered.DrawText(label, {10, 100}, 20, Color::white());
    uncovered.DrawText("bold", {10, 60}, 20, Color::white(), true);
    uncovered.Replay(*target);
    EXPECT_EQ(target->textCacheSize(), 4u);
    auto fresh = OffscreenPainter::Create(200, 200);
    uncovered.Replay(*fresh);
    EXPECT_EQ(Pixels(*target), Pixels(*fresh));

    // A full cache is not churned to make texts nobody sees yet.
    auto small = OffscreenPainter::Create(200, 200);
    small->SetTextCacheCapacity(2);
    EXPECT_EQ(record.PrepareHiddenTexts(*small, 8), 2u);
    EXPECT_EQ(record.PrepareHiddenTexts(*small, 8), 0u);
    EXPECT_EQ(small->textCacheSize(), 2u);
}

// A pile of cards (opaque faces with round corners, a border, a rank) and one card dragged about.
struct Pile {
    Vector2 dragged{31.3f, 104.6f};
    // From one card to the next down the pile; the fractions put edges between pixel centres, where
    // the painter's cut of corners to whole pixels decides which pixels a face fills.
    float step = 13.7f;
    float faceAlpha = 1;      // the pile's faces
    bool notched = false;     // faces with a notch cut in (not convex)
    bool clipped = false;     // the pile drawn inside a clip
    bool roundedRects = false;  // faces as rounded rectangles rather than polygons
};
std::vector<Vector2> CardOutline(Vector2 at, Vector2 size, float r, bool notched) {
    std::vector<Vector2> points;
    const Vector2 centres[4] = {{at.x + size.x - r, at.y + r}, {at.x + size.x - r, at.y + size.y - r},
                                {at.x + r, at.y + size.y - r}, {at.x + r, at.y + r}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 4; ++i) {
            float a = (-90.f + 90.f * static_cast<float>(corner) + 22.5f * static_cast<float>(i)) * 3.14159265f / 180;
            points.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
        }
    if (notched) points.insert(points.begin() + 10, Vector2{at.x + size.x / 2, at.y + size.y - 12});
    return points;
}
void DrawCard(Painter& p, Vector2 at, const Pile& pile, float alpha, const char* rank) {
    Vector2 size{52.5f, 74.2f};
    p.FillPolygon(CardOutline({at.x - 1, at.y - 1}, {size.x + 2, size.y + 2}, 7, false), Color{0.1f, 0.1f, 0.1f, alpha});
    if (pile.roundedRects)
        p.FillRoundedRect({at.x, at.y, size.x, size.y}, 6, Color{1, 1, 1, alpha});
    else
        p.FillPolygon(CardOutline(at, size, 6, pile.notched), Color{1, 1, 1, alpha});
    p.FillPolygon({{at.x + 30, at.y + 6}, {at.x + 36, at.y + 12}, {at.x + 30, at.y + 18}, {at.x + 24, at.y + 12}},
                  Color::red());
    p.DrawText(rank, {at.x + 5, at.y + 16}, 13, Color::black(), true);
}
void DrawPile(Painter& p, const Pile& pile) {
    p.Clear(Color::FromHex(0x1E5C3A));
    Vector2 backdrop[4] = {{10, 10}, {190, 10}, {190, 190}, {10, 190}};
    p.FillQuad(backdrop, Color::FromHex(0x23683F));
    if (pile.clipped) p.PushClip({0.f, 0.f, 200.f, 170.4f});
    const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7"};
    for (int i = 0; i < 7; ++i)
        DrawCard(p, {30.4f, 12.2f + pile.step * static_cast<float>(i)}, pile, pile.faceAlpha, ranks[i]);
    for (int i = 0; i < 3; ++i) DrawCard(p, {120.6f, 20.5f + pile.step * static_cast<float>(i)}, pile, 1, ranks[i]);
    if (pile.clipped) p.PopClip();
    DrawCard(p, pile.dragged, pile, 1, "K");
}

// Moving the top card redraws its old and new place without the cards it covers there, and the
// picture is exactly the one drawn whole.
TEST_F(FrameRecorderAreaTest, AMovedCardRedrawsItsPlacesWithoutTheCardsCoveredThere) {
    struct Case {
        const char* pile;
        std::function<void(Pile&)> set;
        bool covers;  // the pile's faces hide what is under them
    } cases[] = {
        {"polygon faces", [](Pile&) {}, true},
        {"rounded rectangle faces", [](Pile& p) { p.roundedRects = true; }, true},
        {"in a clip", [](Pile& p) { p.clipped = true; }, true},
        {"a wider step", [](Pile& p) { p.step = 21.25f; }, true},
        {"translucent faces", [](Pile& p) { p.faceAlpha = 0.9f; }, false},
        {"notched faces", [](Pile& p) { p.notched = true; }, false},
    };
    // Draws the move from the pile's top to `to` in the changed areas only; the calls drawn there.
    auto move = [](const Pile& pile, Vector2 to, const std::string& what) {
        Pile before = pile, after = pile;
        before.dragged.y -= 20;  // the card just off the pile's top
        after.dragged = to;
        auto kept = OffscreenPainter::Create(200, 200);
        auto whole = OffscreenPainter::Create(200, 200);
        if (!kept || !whole) {
            ADD_FAILURE() << "no painters";
            return size_t{0};
        }
        FrameRecorder first, second;
        std::vector<Rect> areas =
            RecordChange(*kept, first, second, [&](Painter& p) { DrawPile(p, before); },
                         [&](Painter& p) { DrawPile(p, after); });
        EXPECT_FALSE(areas.empty()) << what;
        size_t drawn = 0;
        for (const Rect& area : areas) {
            drawn += second.CallsDrawnIn(area);
            second.ReplayArea(*kept, area);
        }
        DrawPile(*whole, after);
        EXPECT_EQ(Pixels(*kept), Pixels(*whole)) << what;
        return drawn;
    };
    const Vector2 moves[] = {{33.1f, 110.2f}, {90.5f, 60.3f}, {125.9f, 40.7f}, {30.4f, 12.2f + 6 * 13.7f}};
    for (const Case& c : cases) {
        size_t drawn = 0, drawnSeeThrough = 0;
        for (Vector2 to : moves) {
            Pile pile;
            c.set(pile);
            std::string what = std::string(c.pile) + ", to " + std::to_string(to.x) + " " + std::to_string(to.y);
            drawn += move(pile, to, what);
            pile.faceAlpha = 0.9f;  // the same with faces that hide nothing
            drawnSeeThrough += move(pile, to, what + ", see-through");
        }
        if (c.covers) {
            EXPECT_LT(drawn, drawnSeeThrough) << c.pile << ": the cards covered are passed over";
        }
    }
}

}  // namespace
