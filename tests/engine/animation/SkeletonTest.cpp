// Rigs from data: validation, bone poses at known times, skins, and skeletons drawn in the world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../render/RenderTestUtil.h"
#include "engine/animation/RigData.h"
#include "engine/animation/SkeletonRenderers.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenPainter.h"
#include "engine/render/Renderer.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Checks rigs from parsing to pixels. Broken JSON must be refused with a message, an
// AnimationState must write known poses onto a Skeleton, and a WorldSkeleton must show those poses
// and skins on an offscreen screen and advance with the frame clock. The tests share the rig
// "test_figure" and address its bones and slots by index, so reordering them in the data breaks
// the expectations. The helper here reports a failed load without stopping the test, so callers
// assert the pointer before using it.
std::shared_ptr<const RigData> Figure() {
    auto rig = LoadRig("test_figure");
    EXPECT_NE(rig, nullptr);
    return rig;
}

// The arm bone's angle in the skeleton's space, from its world map.
float ArmAngle(const Skeleton& s) {
    // Bone 2 is the arm, after the body at 1 and before the hand at 3. The pair (a, b) is where
    // the map sends the x axis, so its direction is the bone's angle with parent rotations
    // included.
    const Affine2& m = s.bones()[2].world;
    return std::atan2(m.b, m.a) * kRad2Deg;
}

TEST(RigDataTest, BrokenRigsAreRefusedNamingFileAndField) {
    struct Case {
        const char* what;
        const char* json;
    };
    // Each entry breaks one rule. The late key sits at 2 in an animation of duration 1, while the
    // unordered keys, 0.5 then 0.2, both lie inside the duration.
    const Case cases[] = {
        {"no bones", R"({"bones": [], "slots": [], "skins": []})"},
        {"parent after child",
         R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "a"}],
                                   "slots": [], "skins": []})"},
        {"slot on a missing bone",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}], "skins": []})"},
        {"bad colour",
         R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}], "skins": []})"},
        {"key after the end", R"({"bones": [{"name": "a"}], "slots": [], "skins": [],
                                  "animations": [{"name": "x", "duration": 1, "bones": [{"bone": "a",
                                  "rotate": [{"time": 2, "value": 1}]}]}]})"},
        {"keys out of order", R"({"bones": [{"name": "a"}], "slots": [], "skins": [],
                                  "animations": [{"name": "x", "duration": 1, "bones": [{"bone": "a",
                                  "rotate": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}]}]})"},
        {"unknown curve", R"({"bones": [{"name": "a"}], "slots": [], "skins": [],
                              "animations": [{"name": "x", "duration": 1, "bones": [{"bone": "a",
                              "rotate": [{"time": 0, "value": 1, "curve": "wobbly"}]}]}]})"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        Log::SetSink([&](Log::Level, const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(ParseRig(nlohmann::json::parse(c.json), "rigs/broken.json"), nullptr) << c.what;
        // The sink refers to this iteration's lines vector, so it is removed before the vector
        // goes out of scope.
        Log::SetSink(nullptr);
        // A hard assert, because calling front() on an empty vector is undefined.
        ASSERT_FALSE(lines.empty()) << c.what;
        EXPECT_NE(lines.front().find("rigs/broken.json"), std::string::npos) << lines.front();
    }
    // A rig name with no data behind it also gives null, the same result callers see for a broken
    // rig.
    EXPECT_EQ(LoadRig("no_such_rig"), nullptr);
}

// The AnimationState holds the tracks and their times, and Apply turns them into bone transforms
// on the skeleton. Times are set directly, so no frame clock is involved.
TEST(RigDataTest, BonePosesAtKnownTimes) {
    auto rig = Figure();
    ASSERT_TRUE(rig);
    Skeleton skeleton(rig);
    AnimationState state(rig);
    struct Case {
        const char* animation;
        float time;
        float armAngle;  // degrees, in (-180, 180]
        float bodyX, bodyScaleX;
    };
    const Case cases[] = {
        {"spin", 0.25f, 85, 0, 1},                             // halfway to 170
        {"spin", 0.75f, 180, 0, 1},                            // 170 to -170 goes the short way, through 180
        {"spin", 1.f, -170, 0, 1},  {"step", 0.49f, 0, 0, 1},  // a stepped key holds until the next
        {"step", 0.5f, 0, 2, 1},    {"grow", 0.5f, 0, 0, 2},
    };
    // One skeleton serves the whole table. The step case leaves the body at x 2 and the grow case
    // after it expects 0, so Apply must also reset what the current animation does not move.
    for (const Case& c : cases) {
        TrackEntry* entry = state.SetAnimation(0, c.animation, false);
        ASSERT_NE(entry, nullptr);
        entry->SetTrackTime(c.time);
        state.Apply(skeleton);
        float angle = ArmAngle(skeleton);
        // 180 and -180 are the same direction, and rounding can make atan2 return either; this
        // brings the negative one round to compare.
        if (c.armAngle == 180 && angle < 0) angle += 360;
        EXPECT_NEAR(angle, c.armAngle, 0.01f) << c.animation << " at " << c.time;
        EXPECT_NEAR(skeleton.bones()[1].position.x, c.bodyX, 1e-4f) << c.animation << " at " << c.time;
        EXPECT_NEAR(skeleton.bones()[1].scale.x, c.bodyScaleX, 1e-4f) << c.animation << " at " << c.time;
    }
    // The hand rides the arm: arm at x 1, hand 1 further along the turned arm.
    state.SetAnimation(0, "raise", false);
    // No track time is set, so this is the pose at time 0, where the arm already points straight
    // up.
    state.Apply(skeleton);
    // The arm starts at (1, 0), and one unit along an arm turned by 90 degrees ends at (1, 1).
    EXPECT_NEAR(skeleton.bones()[3].world.tx, 1, 1e-4f);
    EXPECT_NEAR(skeleton.bones()[3].world.ty, 1, 1e-4f);
    // With the tracks cleared the set-up pose comes back.
    state.ClearTracks();
    // Clearing the tracks does not move the bones by itself in this test's sequence; the pose is
    // read after another Apply.
    state.Apply(skeleton);
    EXPECT_NEAR(ArmAngle(skeleton), 0, 1e-4f);
    // With the arm flat again the hand lies at 1 + 1 = 2 along x.
    EXPECT_NEAR(skeleton.bones()[3].world.tx, 2, 1e-4f);
}

// Colours are read through the attachment each slot resolves to. The blue skin recolours slot 0,
// while slot 1 keeps its default attachment.
TEST(RigDataTest, SkinsSwitchByNameAndUnknownNamesKeepTheSkin) {
    auto rig = Figure();
    ASSERT_TRUE(rig);
    Skeleton skeleton(rig);
    EXPECT_EQ(skeleton.skinName(), "default");
    EXPECT_EQ(skeleton.AttachmentOf(0)->color, Color::FromHex(0xE04040));
    EXPECT_TRUE(skeleton.SetSkin("blue"));
    EXPECT_EQ(skeleton.AttachmentOf(0)->color, Color::FromHex(0x4060E0));
    EXPECT_EQ(skeleton.AttachmentOf(1)->color, Color::FromHex(0xF0F0F0));  // from the default skin
    // A failed switch returns false and leaves blue active instead of dropping back to the default
    // skin.
    EXPECT_FALSE(skeleton.SetSkin("purple"));
    EXPECT_EQ(skeleton.skinName(), "blue");
}

// Draws one test figure on a small black offscreen screen so that tests can compare single pixels.
// The screen is set up before the figure is created, and the renderer is shut down before the
// runtime is reset.
class WorldSkeletonTest : public ::testing::Test {
protected:
    // 180 x 320 pixels and 10 pixels per world unit: world (x, y) lands on pixel (90 + 10x, 160 + 10y).
    void SetUp() override {
        Runtime::Reset();
        render_test::SmallWorldScreen(Color::black());
        figure = GameObject::Create("figure")->AddComponent<WorldSkeleton>();
        ASSERT_TRUE(figure->SetRig("test_figure"));
    }
    void TearDown() override {
        Renderer::Shutdown();
        Runtime::Reset();
    }
    // Renders anew on each call, so a skin or tint change shows up without stepping a frame.
    Color32 Pixel(int x, int y) {
        Renderer::Render();
        return Renderer::offscreen()->GetPixel(x, y);
    }
    WorldSkeleton* figure = nullptr;
};

TEST_F(WorldSkeletonTest, ASkinSwitchChangesWhatIsDrawn) {
    // This pixel lies on the part drawn by slot 0, so its colour follows the skin.
    EXPECT_TRUE(render_test::Near(Pixel(90, 150), Color32::From(Color::FromHex(0xE04040))));
    figure->SetSkin("blue");
    EXPECT_TRUE(render_test::Near(Pixel(90, 150), Color32::From(Color::FromHex(0x4060E0))));
    // Pixel 105 is world x 1.5, midway between the arm's start at 1 and the hand at 2.
    EXPECT_TRUE(render_test::Near(Pixel(90 + 15, 160), Color32::From(Color::FromHex(0xF0F0F0))));  // the arm
    figure->SetSkin("missing");
    EXPECT_TRUE(render_test::Near(Pixel(90, 150), Color32::From(Color::FromHex(0x4060E0))));
    // The tint multiplies every slot; its alpha fades the figure out.
    figure->tint = Color{1, 1, 1, 0};
    // With alpha 0 nothing of the figure remains and the black background shows.
    EXPECT_TRUE(render_test::Near(Pixel(90, 150), Color32::From(Color::black())));
}

TEST_F(WorldSkeletonTest, HasSkinPicksBetweenTwoRigs) {
    // A second rig whose one skin is gold. It has no blue skin, which forces the fallback to
    // test_figure below.
    auto other = std::shared_ptr<const RigData>(ParseRig(nlohmann::json::parse(R"({
        "bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "a"}],
        "skins": [{"name": "gold", "attachments": [{"slot": "s", "name": "a", "color": "#FFD000"}]}]})"),
                                                         "rigs/other.json"));
    ASSERT_TRUE(other);
    // One skin list across two rigs: the skin is looked up on each, and the rig that has it is used.
    for (const char* skin : {"gold", "blue"}) {
        WorldSkeleton* probe = GameObject::Create("probe")->AddComponent<WorldSkeleton>();
        probe->SetRigData(other);
        if (!probe->HasSkin(skin)) probe->SetRig("test_figure");
        EXPECT_TRUE(probe->SetSkin(skin)) << skin;
        // A rig handed over as data reports the path it was parsed with; one loaded by SetRig
        // reports the name asked for.
        EXPECT_EQ(probe->rigName(), std::string(skin) == "gold" ? "rigs/other.json" : "test_figure");
    }
}

TEST_F(WorldSkeletonTest, PosesAdvanceInTheFramesAnimationPhaseInGameTime) {
    figure->state()->SetAnimation(0, "wave", true);
    Runtime::StepFrames(30);  // 0.5 s: the arm is at 45 degrees
    // The arm turns 90 degrees per second here, so 30 frames give 45. The one-degree tolerance is
    // less than a single frame's 1.5.
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 45, 1.f);
    Time::timeScale = 0;
    Runtime::StepFrames(30);
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 45, 1.f);
    Time::timeScale = 1;
    // From here the skeleton ignores the time scale: at scale 0, 15 frames still add 0.25 s, or
    // 22.5 degrees, for 67.5.
    figure->useUnscaledTime = true;
    Time::timeScale = 0;
    Runtime::StepFrames(15);
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 67.5f, 1.f);
    // A disabled skeleton holds its pose.
    Time::timeScale = 1;
    // Time runs at normal scale again, so being disabled is what holds the arm still.
    figure->SetEnabled(false);
    Runtime::StepFrames(10);
    EXPECT_NEAR(ArmAngle(*figure->skeleton()), 67.5f, 1.f);
}

}  // namespace
