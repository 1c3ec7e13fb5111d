// The level map: the drum's labels and their relabelling as it turns, drags and flicks, presses on
// its buttons, the start popup and Continue, and a level with no goal to show.
#include "BlockPuzzleFixture.h"
#include "engine/render/Renderer.h"
#include "games/cards_blocks/block_puzzle/DEzuzeChoseMode.h"
#include "games/cards_blocks/block_puzzle/LevelButton.h"
#include "games/cards_blocks/block_puzzle/LevelMap.h"
#include "games/cards_blocks/block_puzzle/MapBoard.h"
#include "games/cards_blocks/block_puzzle/StartLevelPopup.h"
#include "support/Sandbox.h"
#include "support/Shots.h"

namespace {

// Tests open the map the way a player does and then work it through pointer positions in screen
// pixels. Open has to come first, because `map` is null until it has run and the drum helpers read
// it. Labels, popup state and the drum's rotation are then read straight from the map object.
class MapTest : public BlockPuzzleTest {
protected:
    // The highest level goes into the prefs before the board is built, so that anything reading it
    // during start-up already finds it. The half second lets the start-up bring the chooser on
    // screen, since the map is reached through its button.
    void Open(int maxLevel = 1) {
        engine::Prefs::SetInt(GameController::kMaxLevelKey, maxLevel);
        scene = BuildBlockPuzzleBoard({.mode = GameMode::ADVANCE, .rules = {}, .startUp = true});
        Seconds(0.5);
        ASSERT_TRUE(scene.chooser->gameObject()->activeSelf());
        Press(scene.chooser->transform()->Find("mapBtn")->gameObject());
        Frames(2);
        map = scene.map;
        ASSERT_TRUE(map->gameObject()->activeInHierarchy());
    }
    // The press goes through the pointer at the centre of the button's rectangle instead of
    // calling its handler, so a button that is hidden or covered is not pressed by accident.
    void Press(engine::GameObject* button) {
        const engine::Vector2 at = engine::ui::GetRectTransform(button)->ScreenCenter();
        PointerAt(at, true);
        PointerAt(at, false);
    }
    // The index is a position on the drum, 0 to 29 in these tests, and not a level: after Open(8),
    // position 0 carries level 8 and position 29 carries level 7.
    LevelButton* At(int index) const { return map->LevelButtons[static_cast<size_t>(index)].get(); }
    // The point holds just for the drum's present rotation, so it has to be asked for again after
    // a turn.
    engine::Vector2 ScreenOf(const LevelButton* button) const {
        const engine::Vector3 at = map->camera->WorldToScreenPoint(button->transform()->position());
        return {at.x, at.y};
    }
    // The drum turned so that button `index` is the lowest on screen.
    void TurnSoFirstOnScreenIs(int index) {
        // One button is one step of the drum, so position 3 needs three steps back. The rotation
        // is set directly, and UpdateLevel follows at once so that labels and the on-screen run
        // can be checked without running a frame.
        const float degrees = -level_map::kStepDegrees * static_cast<float>(index);
        map->transform()->SetLocalRotation(engine::Quaternion::Euler(degrees, 0, 0));
        map->UpdateLevel();
    }
    void Tap(const LevelButton* button) {
        PointerAt(ScreenOf(button), true);
        PointerAt(ScreenOf(button), false);
    }
    // A drag straight up by `pixels` over `frames` frames, released (or held).
    void Drag(engine::Vector2 from, float pixels, int frames, bool release = true) {
        // The first frame presses without moving, then the travel is split evenly: 150 pixels over
        // 6 frames is 25 a frame. The release repeats the last point, so letting go adds no
        // movement of its own.
        PointerAt(from, true);
        for (int i = 1; i <= frames; ++i)
            PointerAt({from.x, from.y + pixels * static_cast<float>(i) / static_cast<float>(frames)}, true);
        if (release) PointerAt({from.x, from.y + pixels}, false);
    }
    StartLevelPopup* Popup() const { return map->openPopup.get(); }
    // A closed popup may still exist as an inactive object, so both its presence and its active
    // state count.
    bool PopupOpen() const { return Popup() && Popup()->gameObject()->activeSelf(); }

    MapBoard* map = nullptr;
};

class OpenedMapTest : public MapTest, public ::testing::WithParamInterface<int> {};

// The level to play next, as the map opens: wholly on screen, clear of the map's controls (Continue,
// which sits over the banner's place, the caption and back), and a tap on it opens its popup.
TEST_P(OpenedMapTest, TheCurrentLevelOpensClearOfTheControlsAndATapOnItOpensItsPopup) {
    const int highest = GetParam();
    Open(highest);
    // A drum still turning would move the level between the measurement and the tap.
    map->rb->angularVelocity = {};
    const LevelButton* current = nullptr;
    // The button is looked up by its label, so the test does not depend on where the drum places
    // the current level.
    for (const auto& button : map->LevelButtons)
        if (button->GetLevel() == highest) current = button.get();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->currentLevel, LevelButton::TypeLevel::Avalable);
    // Its hexagon's top and bottom corners on screen.
    const engine::Vector3 up = current->transform()->TransformDirection({0, 1, 0});
    const engine::Vector3 centre = current->transform()->position();
    auto screenY = [&](engine::Vector3 world) { return map->camera->WorldToScreenPoint(world).y; };
    // The button is tilted by the drum, so either end of its local up axis may be the higher one
    // on screen; sorting the two projections settles which is which.
    const float a = screenY(centre + up * 0.75f), b = screenY(centre - up * 0.75f);
    const float low = std::min(a, b), high = std::max(a, b);
    EXPECT_GT(low, 0);
    EXPECT_LT(high, static_cast<float>(kScreenHeight));
    for (const char* control : {"btnContinue", "Top", "btnBack"}) {
        engine::Transform* found = map->canvas->Find(control);
        ASSERT_NE(found, nullptr) << control;
        engine::Vector2 corners[4];
        engine::ui::GetRectTransform(found->gameObject())->GetScreenCorners(corners);
        // Corners 0 and 2 are diagonal opposites, so their smaller and larger y bound the control
        // whatever order the corners come in.
        const float bottom = std::min(corners[0].y, corners[2].y), top = std::max(corners[0].y, corners[2].y);
        // At least 10 pixels must separate the two: beside a control spanning 100 to 200, the
        // level must end below 90 or begin above 210.
        EXPECT_TRUE(high < bottom - 10 || low > top + 10)
            << control << " " << bottom << ".." << top << " against the level at " << low << ".." << high;
    }
    Tap(current);
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->level, highest);
}

// The three values give no played level behind the current one, exactly one, and several.
INSTANTIATE_TEST_SUITE_P(Highest, OpenedMapTest, ::testing::Values(1, 2, 9));

TEST_F(MapTest, AtLevelOneButtonIShowsOnePlusIAndTheButtonsBelowOneAreLockedWithoutANumber) {
    Open(1);
    ASSERT_EQ(map->buttonInScreens.size(), 5u);
    EXPECT_EQ(map->buttonInScreens.front(), At(0));
    EXPECT_EQ(map->min, 1);
    EXPECT_EQ(map->max, 5);
    EXPECT_EQ(map->txtMaxLevel->text, "LEVEL 1");
    // The drum's 30 positions split into 20 from the first on screen onwards and 10 behind it. At
    // level 1 the ones ahead read 1 to 20, and the ten behind fall to 0 and below.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(At(i)->GetLevel(), 1 + i) << "button " << i;
    EXPECT_EQ(At(0)->currentLevel, LevelButton::TypeLevel::Avalable);
    EXPECT_TRUE(At(0)->fxLight->activeSelf());
    EXPECT_EQ(At(1)->currentLevel, LevelButton::TypeLevel::Lock);
    for (int i = 20; i < 30; ++i) {
        EXPECT_LE(At(i)->GetLevel(), 0) << "button " << i;
        EXPECT_EQ(At(i)->currentLevel, LevelButton::TypeLevel::Lock);
        EXPECT_FALSE(At(i)->txtLevel->gameObject()->activeSelf()) << "no number below 1";
    }
}

TEST_F(MapTest, BelowTheHighestLevelTheButtonsBehindTheRunShowTheLevelsPlayed) {
    Open(8);
    EXPECT_EQ(At(0)->GetLevel(), 8);
    EXPECT_EQ(At(29)->GetLevel(), 7);
    EXPECT_EQ(At(29)->currentLevel, LevelButton::TypeLevel::Unlocked);
    // Position 23 is seven steps behind position 0, so it shows 8 - 7 = 1; one step further gives
    // 0, which is no level.
    EXPECT_EQ(At(23)->GetLevel(), 1);
    EXPECT_LE(At(22)->GetLevel(), 0);
}

TEST_F(MapTest, TurnedSoTheRunStartsAtPositionThreeTheListWrapsBelowZero) {
    Open(40);
    TurnSoFirstOnScreenIs(3);
    ASSERT_EQ(map->buttonInScreens.front(), At(3));
    const int min = map->min;
    EXPECT_EQ(min, At(3)->GetLevel());
    std::vector<int> behind;
    // Walking back from position 3 passes 0 and goes on at 29, so a label worked out from the bare
    // index would break at that joint.
    for (int position : {2, 1, 0, 29, 28, 27, 26, 25, 24, 23}) behind.push_back(At(position)->GetLevel());
    std::vector<int> expected;
    for (int i = 1; i <= 10; ++i) expected.push_back(min - i);
    EXPECT_EQ(behind, expected);
    // Five buttons from position 3 end at position 7, which carries the run's highest level;
    // position 8 must therefore show one more.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(At(7 + i)->GetLevel(), map->max + i);
}

TEST_F(MapTest, APressThatEndsOnAnotherButtonPressesNothing) {
    Open(5);
    // Button 0 carries level 5, which a plain tap would open, so the closed popup shows that
    // sliding off it cancels the press.
    PointerAt(ScreenOf(At(0)), true);
    PointerAt(ScreenOf(At(1)), true);
    PointerAt(ScreenOf(At(1)), false);
    Frames(2);
    EXPECT_FALSE(PopupOpen());
}

TEST_F(MapTest, ATapOnALevelReachedOpensItsPopupAndALockedOneDoesNothing) {
    Open(3);
    map->rb->angularVelocity = {};
    Tap(At(2));  // level 5: locked
    Frames(2);
    EXPECT_FALSE(PopupOpen());
    Tap(At(0));  // level 3, the next to play
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->level, 3);
    EXPECT_EQ(Popup()->txtLevel->text, "LEVEL 3");
    EXPECT_EQ(Popup()->gameObject()->name, MapBoard::kPopupTemplate);
    // An open popup hides Continue and raises the static blockScroll flag; closing it has to undo
    // both.
    EXPECT_FALSE(map->btnContinue->gameObject()->activeSelf());
    EXPECT_TRUE(MapBoard::blockScroll);
    for (const auto& star : Popup()->starObjects) EXPECT_FALSE(star->activeSelf());
}

TEST_F(MapTest, AFlickSpinsTheDrumAndItComesToRestWithNewLabels) {
    Open(20);
    const int minBefore = map->min;
    Drag(ScreenOf(At(2)), 150, 6);
    Frames(3);  // the torque acts in the next physics steps
    EXPECT_GT(map->rb->angularVelocity.Length(), 1) << "the flick keeps it turning";
    Seconds(8);
    // The comparison is with exactly zero, so damping alone, which merely shrinks the speed, is
    // not enough: the drum has to be brought to a full stop.
    EXPECT_EQ(map->rb->angularVelocity.Length(), 0) << "damped to rest";
    EXPECT_FALSE(map->scrollMap);
    EXPECT_NE(map->min, minBefore);
    // With five buttons on screen, a run starting at 23 must end at 27, a difference of 4.
    EXPECT_EQ(map->max - map->min, static_cast<int>(map->buttonInScreens.size()) - 1)
        << "the run on screen stays a run of levels";
}

TEST_F(MapTest, WhileThePopupIsOpenTheDrumStaysStill) {
    Open(3);
    Tap(At(0));
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    // The rotation is taken once the popup is open, so any drift before that does not count
    // against it.
    const engine::Quaternion before = map->transform()->localRotation();
    // At 200 pixels in 6 frames this is a faster drag than the one that spins the drum in the
    // flick test.
    Drag({100, 200}, 200, 6);
    Seconds(1);
    const engine::Quaternion after = map->transform()->localRotation();
    // The drum turns about its x axis, so x and w carry the whole rotation.
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.w, before.w);
    EXPECT_EQ(map->rb->angularVelocity.Length(), 0);
    Press(Popup()->btnClose->gameObject());
    Seconds(0.6);  // its close and its backdrop's fade
    EXPECT_FALSE(MapBoard::blockScroll);
    EXPECT_TRUE(map->btnContinue->gameObject()->activeSelf());
}

TEST_F(MapTest, ContinueOpensTheHighestLevelAndPlayStartsItAsTheLevelModeDoes) {
    StartAnalytics();
    Open(4);
    Press(map->btnContinue->gameObject());
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->level, 4);
    // Continue already sets the controller's level and mode, before Play is pressed.
    EXPECT_EQ(scene.controller->currentLevel, 4);
    EXPECT_EQ(scene.controller->gameMode, GameMode::ADVANCE);
    Press(Popup()->btnPlay->gameObject());
    Seconds(1);
    EXPECT_FALSE(map->gameObject()->activeInHierarchy());
    EXPECT_FALSE(scene.chooser->gameObject()->activeSelf());
    // This stops the test when no event was logged, because back() on an empty list is undefined.
    ASSERT_FALSE(Events("level_start").empty());
    EXPECT_EQ(IntParameter(Events("level_start").back(), "level"), 4);
    EXPECT_EQ(TextParameter(Events("level_start").back(), "mode_play"), "LVL_BLOCK_BLAST_ADVANCE");
    EXPECT_EQ(scene.hud->layout, GameMode::ADVANCE);
    EXPECT_TRUE(scene.canvas->enabled()) << "the play field shows again";
}

TEST_F(MapTest, ALevelWithNoTextOpensNoPopupAndIsLogged) {
    Open(2);
    // The level list is shared, so the text is cleared in a copy that only this map is given.
    // Levels count from 1, which makes index 1 level 2.
    auto levels = std::make_shared<DataLevels>(*map->dataLevels);
    levels->dataLevels[1].text.clear();
    map->dataLevels = levels;
    EXPECT_FALSE(map->GetTargetLevel(2).has_value());
    map->ShowPlayPopup(2);
    Frames(2);
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(Logged("level 2 has no goal"));
    // Continue stays visible because no popup took its place; a hidden button here would leave the
    // player stuck on the map.
    EXPECT_TRUE(map->btnContinue->gameObject()->activeSelf());
}

TEST_F(MapTest, TheMapDrawsItsDrumInPlaceOfThePlayField) {
    ASSERT_TRUE(engine::Renderer::InitOffscreen(kScreenWidth, kScreenHeight));
    // The interface is drawn as a screen layer, which has to be registered before the first Render
    // or it would be absent from the shots.
    engine::Renderer::AddScreenLayer(0, [](engine::Painter& painter) { engine::UISystem::Draw(painter); });
    Open(3);
    test_support::TempDir dir("block-puzzle-map");
    engine::Renderer::Render();
    test_support::SaveShot(dir.Path(), "block_puzzle_map");
    Tap(At(0));
    Frames(2);
    engine::Renderer::Render();
    test_support::SaveShot(dir.Path(), "block_puzzle_map_popup");
}

}  // namespace
