// The movers, scalers, tutorial aids, removal helpers and authoring aids scenes attach to objects,
// on the headless frame clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene_components/AuthoringAids.h"
#include "core/scene_components/CameraMotion.h"
#include "core/scene_components/Movers.h"
#include "core/scene_components/RemovalEffects.h"
#include "core/scene_components/ScreenScalers.h"
#include "core/scene_components/TutorialAids.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Runs scene components on a simulated clock of 60 frames a second and compares their transforms,
// sprites and active flags with values worked out by hand. Most tests build objects, set the
// component's public fields, step one frame so that it can start, then step further and read the
// result. The pointer test also needs a camera, a canvas and a renderer, which a helper builds.
// Engine state is global, so the fixture resets it before and after each test; the plain tests at
// the end parse text or do their own reset.
class SceneComponentPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        UISystem::Reset();
        Screen::Reset();
    }
    void TearDown() override {
        // This runs after every test, including those that never started the renderer.
        Renderer::Shutdown();
        UISystem::Reset();
        Screen::Reset();
        Runtime::Reset();
    }
    // Adding a half before the cast rounds to the nearest frame. A product such as 41.9999, from a
    // float difference, still gives 42 frames and not 41.
    static void Seconds(float s) { Runtime::StepFrames(static_cast<int>(s * 60 + 0.5f)); }
};

// 540 x 960 screen pixels, a camera showing 10 units above and below the centre (48 px per unit).
Vector2 ScreenOf(Vector2 world) {
    // World {1, 3} becomes pixel {318, 624}. The mapping holds only while the camera stays at x 0,
    // y 0 with an orthographic size of 10: 960 pixels over 20 units is 48.
    return {270 + world.x * 48, 480 + world.y * 48};
}

void WorldAndUi() {
    Renderer::InitOffscreen(540, 960);
    UISystem::SetScreenSize(540, 960);
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    camera->AddComponent<Camera>()->orthographicSize = 10;
    GameObject* canvas = ui::CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    // A button at the bottom left quarter of the screen.
    GameObject* button = ui::CreateUIObject("btnHud", canvas->transform());
    auto* rect = static_cast<RectTransform*>(button->transform());
    // Measured from the screen's centre, the rectangle spans x -540 to 0 and y -960 to 0, so its
    // visible part is pixels 0 to 270 across and 0 to 480 up.
    rect->SetAnchoredPosition({-270, -480});
    rect->SetSizeDelta({540, 960});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
}

// Press, move and release each get a frame of their own. Injected together within one frame, the
// later state would replace the earlier one before a component could see it.
void Drag(Vector2 fromWorld, Vector2 toWorld) {
    Input::InjectPointer(ScreenOf(fromWorld), true);
    Runtime::StepFrames(1);
    Input::InjectPointer(ScreenOf(toWorld), true);
    Runtime::StepFrames(1);
    Input::InjectPointer(ScreenOf(toWorld), false);
    Runtime::StepFrames(1);
}

TEST_F(SceneComponentPartsTest, MoveLeftRightFollowsTheDragWithinFiveAndNotFromAPressOnTheUi) {
    WorldAndUi();
    GameObject* basket = GameObject::Create("basket");
    basket->transform()->SetPosition({0, 2, 3});
    auto* mover = basket->AddComponent<MoveLeftRight>();
    Runtime::StepFrames(1);
    struct Case {
        const char* what;
        Vector2 from, to;
        float x;
    };
    // The cases are chained: each starts from the x the one before left. The basket goes 0 + 2 =
    // 2, then 2 + 3.5 = 5.5 held to 5, then 5 - 17 = -12 held to -5. The last press is at pixel
    // {174, 336}, inside the button, so x stays -5. Reordering the rows changes the expected
    // values.
    const Case cases[] = {
        {"a drag moves by its own distance", {1, 3}, {3, 3}, 2},
        {"far right stops at 5", {2, 3}, {5.5f, 3}, 5},
        {"far left stops at -5", {5, 3}, {-12, 3}, -5},
        {"a press on the HUD button starts nothing", {-2, -3}, {2, -3}, -5},
    };
    for (const Case& c : cases) {
        Drag(c.from, c.to);
        EXPECT_NEAR(basket->transform()->position().x, c.x, 0.05f) << c.what;
        EXPECT_FLOAT_EQ(basket->transform()->position().y, 2) << c.what;
        // The basket was placed at z 3, so the mover itself brings it to 0.
        EXPECT_FLOAT_EQ(basket->transform()->position().z, 0) << c.what;
    }
    mover->SetStopMove(true);
    Drag({0, 3}, {3, 3});
    EXPECT_NEAR(basket->transform()->position().x, -5, 0.05f);
}

TEST_F(SceneComponentPartsTest, CheckMoveLeftTwiceMovesThePanelOnce) {
    GameObject* panel = ui::CreateUIObject("panel");
    auto* slide = panel->AddComponent<UILeftMove>();
    slide->pointMove = panel->transform();
    slide->spriteMove = {"panel_in", "panel_out"};
    slide->imgBG = panel->AddComponent<Image>();
    Runtime::StepFrames(1);
    slide->CheckMoveLeft();
    // The second call comes in the same frame, before the slide has had time to run, and must
    // neither add another move nor undo the first.
    slide->CheckMoveLeft();
    Seconds(0.5f);
    EXPECT_TRUE(slide->isLeft);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, UILeftMove::kLeftX);
    EXPECT_EQ(slide->imgBG->sprite, "panel_out");
    slide->OnClickBtnMove();
    Seconds(0.5f);
    EXPECT_FALSE(slide->isLeft);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().x, 0);
    EXPECT_EQ(slide->imgBG->sprite, "panel_in");
}

// The swaps fall at 0.9, 1.8 and 2.7 seconds. The samples keep about 0.1 seconds or more away from
// them, so a frame of rounding cannot change the answer.
TEST_F(SceneComponentPartsTest, TutStrikingAlternatesEveryPointNineSeconds) {
    GameObject* one = GameObject::Create("tut1");
    GameObject* two = GameObject::Create("tut2");
    two->SetActive(false);
    auto* striking = GameObject::Create("striking")->AddComponent<TutStriking>();
    striking->objTut1 = one;
    striking->objTut2 = two;
    struct Case {
        float at;
        bool firstShown;
    };
    float now = 0;
    for (const Case& c : {Case{0.5f, true}, Case{1.0f, false}, Case{1.7f, false}, Case{1.9f, true},
                          Case{2.6f, true}, Case{2.8f, false}}) {
        // The times in the table are absolute, while the clock only steps forward by a length, so
        // the difference is stepped: 1.0 after 0.5 means 30 frames.
        Seconds(c.at - now);
        now = c.at;
        EXPECT_EQ(one->activeSelf(), c.firstShown) << c.at;
        EXPECT_EQ(two->activeSelf(), !c.firstShown) << c.at;
    }
}

TEST_F(SceneComponentPartsTest, ScreenRatioScalersOnlyActOnScreensTallerThanSixteenByNine) {
    struct Case {
        int width, height;
        float follow, nguoc, fruit;
    };
    // For 900 by 1950 the ratio is 2.1667, and divided by 16/9 that is 1.2188. The second scaler
    // uses the reciprocal, 1 / 1.2188 = 0.8205, and the fruit scaler shrinks less. A 4:3 screen
    // has ratio 1.3333, below 16/9, so all three stay at 1.
    const Case cases[] = {
        {1080, 1920, 1, 1, 1},                   // exactly 16:9
        {900, 1950, 1.2188f, 0.8205f, 0.8718f},  // 9:19.5
        {1200, 1600, 1, 1, 1},                   // wider than 16:9
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        // The size is set before the components exist, so it is in place whenever they read it
        // during start-up.
        Screen::SetSize(c.width, c.height);
        auto* follow = GameObject::Create("follow")->AddComponent<ScaleFollowScreen>();
        auto* nguoc = GameObject::Create("nguoc")->AddComponent<ScaleNguocScreen>();
        auto* fruit = GameObject::Create("fruit")->AddComponent<ScaleNguocFruit>();
        Runtime::StepFrames(1);
        EXPECT_NEAR(follow->transform()->localScale().x, c.follow, 1e-3f) << c.height;
        EXPECT_NEAR(nguoc->transform()->localScale().y, c.nguoc, 1e-3f) << c.height;
        EXPECT_NEAR(fruit->transform()->localScale().x, c.fruit, 1e-3f) << c.height;
    }
}

// The legs are 300 and 400 units long, which take 0.6 and 0.8 seconds. After the last point the
// hand jumps to the first instead of walking back: at 1.5 seconds it is at x 50, y 0.
TEST_F(SceneComponentPartsTest, TutHandWalksItsPointsAtFiveHundredUnitsASecondAndStartsOver) {
    std::vector<Ref<Transform>> points;
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{300, 0, 0}, Vector3{300, 400, 0}}) {
        GameObject* point = GameObject::Create("point");
        point->transform()->SetPosition(p);
        points.emplace_back(point->transform());
    }
    GameObject* hand = GameObject::Create("hand");
    auto* tut = GameObject::Create("tut")->AddComponent<TutHand>();
    tut->listTransPoint = points;
    tut->transHands = hand->transform();
    Runtime::StepFrames(1);
    Seconds(0.3f);  // 150 units along the first leg
    // One frame covers 500 / 60, about 8.3 units, so a tolerance of 10 allows for the extra
    // start-up frame.
    EXPECT_NEAR(hand->transform()->position().x, 150, 10);
    Seconds(0.6f);  // 450 in all: 150 up the second leg
    EXPECT_NEAR(hand->transform()->position().x, 300, 0.5f);
    EXPECT_NEAR(hand->transform()->position().y, 150, 10);
    Seconds(0.6f);  // 700 is the whole way (1.4 s); 0.1 s into the next round
    EXPECT_NEAR(hand->transform()->position().x, 50, 10);
    EXPECT_NEAR(hand->transform()->position().y, 0, 0.5f);
    // The hand is a separate object and stays active; switching off the component's own object is
    // enough to stop it.
    tut->gameObject()->SetActive(false);
    Vector3 stopped = hand->transform()->position();
    Seconds(0.5f);
    EXPECT_EQ(hand->transform()->position(), stopped);
}

TEST_F(SceneComponentPartsTest, AutoDestructorActsAfterItsTimeUnlessDisabledFirst) {
    struct Case {
        AutoDestructor::TypeDestroy type;
        bool disableEarly;
        bool alive, active;
    };
    // The delay is 1.5 seconds, so nothing has happened at 1 second and the action is over at 2.
    // In the second row the active value is never compared, because the object is gone by then.
    const Case cases[] = {{AutoDestructor::TypeDestroy::Disable, false, true, false},
                          {AutoDestructor::TypeDestroy::Destroy, false, false, false},
                          {AutoDestructor::TypeDestroy::Destroy, true, true, true}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("fx");
        Ref<GameObject> ref(go);
        auto* destructor = go->AddComponent<AutoDestructor>();
        destructor->typeDestroy = c.type;
        Seconds(1.0f);
        if (c.disableEarly) destructor->SetEnabled(false);
        Seconds(1.0f);
        EXPECT_EQ(static_cast<bool>(ref), c.alive);
        if (ref) {
            EXPECT_EQ(ref->activeSelf(), c.active);
        }
        if (c.disableEarly) {
            // Enabling starts the full delay again. Had the timer resumed with its remaining 0.5
            // seconds, the object would already be missing at the first check below.
            destructor->SetEnabled(true);  // a fresh 1.5 s from here
            Seconds(1.0f);
            EXPECT_TRUE(ref);
            Seconds(1.0f);
            EXPECT_FALSE(ref);
        }
    }
}

TEST_F(SceneComponentPartsTest, SpinnersAndTheFollowCamera) {
    auto* spinner = GameObject::Create("spinner")->AddComponent<Spinner>();
    auto* rotate = GameObject::Create("rotate")->AddComponent<RotateObject>();
    rotate->rotateObj = rotate->transform();
    rotate->mySpeed = {0, 0, 2};
    Runtime::StepFrames(30);
    EXPECT_NEAR(spinner->transform()->localEulerAngles().y, 60, 0.5f);  // 120 per second
    EXPECT_NEAR(rotate->transform()->localEulerAngles().z, 60, 0.5f);   // 2 per frame

    GameObject* target = GameObject::Create("target");
    target->transform()->SetPosition({4, 4, 20});
    auto* follow = GameObject::Create("camera")->AddComponent<CameraFollow>();
    follow->target = target->transform();
    // The camera was created after the last stepped frame, so the frame time is set by hand and
    // the update is called directly. Only z moves: the target is also at x 4, yet the camera's x
    // stays 0.
    Time::deltaTime = 0.1f;  // the owner calls it with this frame's time
    follow->UpdateInGame();
    EXPECT_NEAR(follow->transform()->position().z, 3, 1e-4f);  // 0.3 of the way to 10
    EXPECT_FLOAT_EQ(follow->transform()->position().x, 0);
}

TEST_F(SceneComponentPartsTest, AutoScrollUvMovesTheSpritesPictureOffset) {
    GameObject* belt = GameObject::Create("belt");
    auto* sprite = belt->AddComponent<SpriteRenderer>();
    sprite->textureOffset = {0.25f, 0};
    auto* scroll = belt->AddComponent<AutoScrollUV>();
    scroll->scrollSpeed = {0.5f, -1};
    Runtime::StepFrames(1);
    // Scrolling starts from the offset the sprite already had, not from zero. A further second
    // makes 61 frames in all, and y reaches -61 / 60, which shows that the offset is not wrapped
    // into one picture length.
    EXPECT_FLOAT_EQ(scroll->offset.x, 0.25f + 0.5f / 60);
    Seconds(1);
    EXPECT_NEAR(sprite->textureOffset.x, 0.25f + 0.5f * 61 / 60, 1e-4f);
    EXPECT_NEAR(sprite->textureOffset.y, -61.f / 60, 1e-4f);
}

TEST(AuthoringAidsTest, AssetPathsSplitIntoFolderAndFileName) {
    struct Case {
        const char* content;
        const char* folder;
        const char* file;
    };
    // With three or more segments the folder is the first two and the file name joins the second
    // and third with an underscore, so the d of a/b/c/d is dropped. With two, each side gets one
    // segment; a lone segment is a folder without a file.
    const Case cases[] = {
        {"audio/sfx/click", "audio/sfx", "sfx_click"},
        {"texture/bg", "texture", "bg"},
        {"sounds", "sounds", ""},
        {"a/b/c/d", "a/b", "b_c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        JE_LoadedData2 entry{0, c.content};
        EXPECT_EQ(entry.GetFolder(), c.folder) << c.content;
        EXPECT_EQ(entry.GetFileName(), c.file) << c.content;
    }
}

TEST(AuthoringAidsTest, ValidNamesPairEachPathWithTheNumberBeforeIt) {
    JE_LoadedData0 data;
    // The text is not valid JSON, since its last entry has no value, and it must still load. Only
    // a path right after a number counts: data/a follows a word and data/b follows another path,
    // so two entries remain.
    data.LoadListValidName(
        R"({"12": "audio/sfx/click", "x": "y", "7": "texture/bg", "note": "data/a", "data/b"})");
    ASSERT_EQ(data.listValidName.size(), 2u);
    EXPECT_EQ(data.GetValidName(12)->content, "audio/sfx/click");
    EXPECT_EQ(data.GetValidName(7)->content, "texture/bg");
    EXPECT_FALSE(data.GetValidName(3).has_value());
    EXPECT_TRUE(data.IsContain("game8_level"));
    EXPECT_FALSE(data.IsContain("sprite"));

    // The list is flat, number then path, so five items give two pairs.
    data.versions.native = {"4", "clips/walk", "9", "clips/run", "11"};  // the odd one out has no pair
    data.LoadListRawName();
    ASSERT_EQ(data.listRawName.size(), 2u);
    EXPECT_EQ(data.GetRawName(9)->content, "clips/run");
}

TEST(AuthoringAidsTest, SystemMemoryComesFromMeminfo) {
    // The pair holds available memory first and total second, converted from kB by 1024: 4096000 /
    // 1024 = 4000 and 8192000 / 1024 = 8000. The MemFree line is not used.
    auto memory = MemoryUsage::SystemMemoryMiB(
        "MemTotal:       8192000 kB\nMemFree: 100 kB\nMemAvailable:   4096000 kB\n");
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(memory->first, 4000);
    EXPECT_EQ(memory->second, 8000);
    EXPECT_FALSE(MemoryUsage::SystemMemoryMiB("nothing here").has_value());
}

// What the game measures is its resident memory, and the line says so.
TEST(AuthoringAidsTest, MemoryUsageReportsTheResidentMemoryUnderItsName) {
    // 204800 / 1024 = 200. The larger VmPeak line comes first and must not be picked up.
    EXPECT_EQ(MemoryUsage::ResidentMiB("Name:\tserolin\nVmPeak:\t 900000 kB\nVmRSS:\t  204800 kB\n"), 200);
    EXPECT_FALSE(MemoryUsage::ResidentMiB("Name:\tserolin\n").has_value());
    EXPECT_FALSE(MemoryUsage::ResidentMiB("VmRSS:\t lots kB\n").has_value());

    Runtime::Reset();
    std::vector<std::string> lines;
    Log::SetEnabled(true);
    Log::SetSink([&lines](Log::Level, const std::string& line) { lines.push_back(line); });
    GameObject::Create("memory")->AddComponent<MemoryUsage>();
    Runtime::StepFrames(1);
    // The sink refers to a local list, so it is removed before the assertions, one of which can
    // leave the test early.
    Log::SetSink(nullptr);
    Runtime::Reset();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("Resident memory: "), std::string::npos) << lines.front();
    // Leaving out the first letter matches the word with a capital or a small a.
    for (const std::string& line : lines) EXPECT_EQ(line.find("llocated"), std::string::npos) << line;
}

}  // namespace
