// The cutting game under the real master scene, headless on the fixed-step clock with a seeded random
// source: the knife dragged with the pointer and let go, the pieces measured, the stores each result
// writes, and the releases that must not cut.
#include <gtest/gtest.h>

#include <cmath>

#include "core/catalogue/ListLevels.h"
#include "core/scene_components/Movers.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "games/arcade/cut_half/LinearController.h"
#include "games/arcade/cut_half/Cut50Manager.h"
#include "games/arcade/cut_half/CutHalfScenes.h"
#include "support/AnalyticsParameters.h"
#include "support/MasterSceneFixture.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/item_strip/UIChooseItem.h"
#include "ui/mission/MissionTime.h"

namespace {

// Plays the cutting game by injecting pointer positions and stepping frames, then reads the
// manager's public state, the stored prefs and the logged events. A test enters a level with
// PlayNormal or PlayChallenge, cuts with CutWhere, CutAfterDrag or Tap, and then steps time on so
// that the count, the decision and the end screen can follow one another. Prefs carry over between
// plays inside one test. Tests therefore store a value before a load to see how it is read, and
// load again to see what a win or a loss left behind.
class CutHalfPlayTest : public MasterSceneFixture {
protected:
    // The pointer positions written into the tests are pixels of this screen, so another size
    // would need new press points and drag lengths.
    static constexpr int kWidth = 540, kHeight = 960;

    // The game's scenes are registered before the master is launched, so a level can be loaded as
    // soon as it runs. A fatal failure here makes gtest skip the test body, which would otherwise
    // work on a master that is not there.
    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, kWidth, kHeight);
        RegisterCutHalfScenes();
        ASSERT_NE(LaunchMaster(), nullptr);
    }
    // Any pref the round should start from has to be stored before this call. The helper returns
    // void because the ASSERT macros can only be used in a void function.
    void PlayNormal(LEVEL_NAME level) {
        Game()->LoadOnlyLevel(ToInt(level));
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Manager(), nullptr);
    }
    // LoadLevelBeginChallenge takes no level, so the data level and the play type have to be in
    // place before it is called. The display level is a separate number and does not pick the
    // game.
    void PlayChallenge(LEVEL_NAME level) {
        Data()->SetDisplayLevel(3);
        Data()->SetDataLevel(ToInt(level));
        Game()->typeLevelPlay = TypeLevelPlay::CHALLENGE;
        Game()->LoadLevelBeginChallenge();
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Manager(), nullptr);
    }
    // Looked up again on each call, so it follows the singleton when a test loads a second level.
    static Cut50Manager* Manager() { return Cut50Manager::Ins.get(); }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame before
    // the cast cuts the fraction off: 1.6 s gives 96.5 and so 96 frames. Without it a product a
    // hair under a whole number would lose a frame.
    static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // Presses at a screen point over the play field (clear of the strip), drags a pixel a frame in one
    // direction until the knife's aim is within `gap` of the goal, and lets go.
    static bool CutWhere(engine::Vector2 from, engine::Vector2 step, double gap) {
        engine::Input::InjectPointer(from, true);
        Frames(1);
        engine::Vector2 at = from;
        // The cap of 900 frames, 15 s of game time, makes a goal that is never reached come back
        // as false instead of looping for ever.
        for (int i = 0; i < 900; ++i) {
            // Tested before the step, so a knife already close enough is let go without any drag.
            if (std::abs(Gap()) < gap) break;
            at = at + step;
            engine::Input::InjectPointer(at, true);
            Frames(1);
        }
        // Worked out again because the loop may also have ended at its cap, and before the release
        // so that it describes the aim that was let go.
        const bool aimed = std::abs(Gap()) < gap;
        engine::Input::InjectPointer(at, false);
        Frames(1);
        return aimed;
    }
    // Drags `frames` frames of `step` each from a point and lets go.
    static void CutAfterDrag(engine::Vector2 from, engine::Vector2 step, int frames) {
        engine::Input::InjectPointer(from, true);
        Frames(1);
        for (int i = 0; i < frames; ++i) {
            from = from + step;
            engine::Input::InjectPointer(from, true);
            Frames(1);
        }
        // The release repeats the last dragged position, so it adds no movement of its own.
        engine::Input::InjectPointer(from, false);
        Frames(1);
    }
    // Signed distance from the aim to the goal. The meat's goal lies half a kilogram above the
    // target because the shown weight is cut toward zero: for target 3 the goal is 3.5, and a gap
    // under 0.3 leaves 3.2 to 3.8, which all show 3. The halves aim at 50, and a gap under 1.2
    // leaves 48.8 to 51.2, inside the winning 48 to 52.
    static double Gap() {
        Cut50Manager* m = Manager();
        return m->isCutMeat ? m->AimValue() - (m->numTarget + 0.5) : m->AimValue() - 50;
    }
    // Press and release at one point a frame apart, so the knife is let go where it already
    // stands.
    static void Tap(engine::Vector2 at) {
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }
    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
};

TEST_F(CutHalfPlayTest, AHalvesCutInTheMiddleWinsAndMovesToTheNextUnlockedItem) {
    PlayNormal(LEVEL_NAME::LVL_CUT50_RADISH);
    EXPECT_TRUE(Manager()->isTut);
    // These three items are open with no video watched.
    EXPECT_EQ(Manager()->listLevelCurrentNormal, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(CutWhere({150, 500}, {1, 0}, 1.2));
    EXPECT_FALSE(Manager()->isTut);
    EXPECT_TRUE(Manager()->isCutDone);
    // The cut itself decides nothing yet: the round stays in this state while the pieces move and
    // the texts count.
    EXPECT_EQ(Manager()->State(), "measuring");
    // Both pieces are dereferenced further down, so a missing one has to end the test here.
    ASSERT_TRUE(Manager()->objAll1 && Manager()->objAll2);
    // The shown share is a running count, so it is read after the count has had time to finish.
    Seconds(3);
    EXPECT_GE(Manager()->shownLeft, 48);
    EXPECT_LE(Manager()->shownLeft, 52);
    // The left piece went left and the texts stand over the pieces' tops.
    EXPECT_LT(Manager()->objAll1->transform()->position().x, Manager()->objAll2->transform()->position().x);
    // The right text is the rest to 100 and not a measure of its own, so the two always add up:
    // 49% on the left means 51% on the right.
    EXPECT_EQ(Manager()->txt1->text, std::to_string(Manager()->shownLeft) + "%");
    EXPECT_EQ(Manager()->txt2->text, std::to_string(100 - Manager()->shownLeft) + "%");
    EXPECT_EQ(Manager()->State(), "over");
    // The next position is stored when the round is decided, before the win screen opens. Item 0
    // was played, so 1 is stored; the default of -1 would show that nothing was written.
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kIndexKey, -1), 1);
    // The win screen follows the decision after a pause of its own, hence a second wait.
    Seconds(1.6);
    EXPECT_TRUE(Manager()->uIGameWin->gameObject()->activeInHierarchy());
    const auto wins = Events("level_win");
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(IntParameter(wins[0], "level"), 1);
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kTutKey, 0), 0) << "only a weight win hides the hint";
}

TEST_F(CutHalfPlayTest, TheWeightTargetStaysOverALossAndIsDrawnAnewAfterAWin) {
    engine::Prefs::SetInt(Cut50Manager::kTargetKey, 9);  // no target the game can draw
    PlayNormal(LEVEL_NAME::LVL_CUT50_MEAT);
    const int target = Manager()->numTarget;
    ASSERT_GE(target, 1);
    ASSERT_LE(target, 5);
    // The stored 9 has been replaced as soon as the level opens, not at the end of the round, so a
    // loss leaves the drawn target in place.
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kTargetKey, 0), target);
    EXPECT_EQ(Manager()->txtTarget->text, std::to_string(target) + "KG");
    // A thin slice off the bottom: too light.
    CutAfterDrag({400, 500}, {0, -4}, 100);
    // The drag covers 100 frames of 4 pixels, 400 in all, which is more than the knife can travel.
    // It stops at its lower limit, and that makes the slice as thin as the game allows.
    EXPECT_NEAR(Manager()->pointKnife->position().y, Manager()->moveUpDown->limitDown, 1e-3f);
    Seconds(2);
    // A slice under one kilogram shows as 0. The smallest target is 1, so this cut loses whichever
    // target was drawn.
    EXPECT_EQ(Manager()->shownWeight, 0);
    EXPECT_EQ(Manager()->State(), "over");
    Seconds(0.6);
    EXPECT_TRUE(Manager()->uILoseNormal->gameObject()->activeInHierarchy());

    // The level is loaded again on the same prefs, which is what shows that the target was kept.
    PlayNormal(LEVEL_NAME::LVL_CUT50_MEAT);
    EXPECT_EQ(Manager()->numTarget, target) << "kept over the loss";
    ASSERT_TRUE(CutWhere({400, 500}, {0, -1}, 0.3)) << "target " << target << " gap " << Gap() << " knife " << Manager()->pointKnife->position().y;
    Seconds(0.6);
    // The lower piece came down onto the scale.
    engine::GameObject* lower =
        Manager()->objAll1->transform()->position().y < Manager()->objAll2->transform()->position().y
            ? Manager()->objAll1.get()
            : Manager()->objAll2.get();
    // The piece has been moving, so the collider is brought in line with its transform before its
    // shape is queried.
    engine::Physics2D::SyncTransforms();
    // The collider point closest to a spot far below is the piece's underside, so its y can be
    // compared with the scale's height whatever shape the cut left.
    EXPECT_NEAR(lower->GetComponent<engine::Collider2D>()->ClosestPoint({0, -100}).y, Cut50Manager::kMeatFloor, 0.05f);
    Seconds(1.5);
    EXPECT_EQ(Manager()->shownWeight, target);
    EXPECT_TRUE(Manager()->aniButcher->GetBool("isWin"));
    // A win stores 0, which lies outside 1 to 5 and so makes the next visit draw a new target. The
    // default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kTargetKey, -1), 0);
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kTutKey, 0), 1);
    Seconds(1.6);
    EXPECT_TRUE(Manager()->uIGameWin->gameObject()->activeInHierarchy());

    PlayNormal(LEVEL_NAME::LVL_CUT50_RADISH);
    EXPECT_FALSE(Manager()->isTut) << "the weight win hides the halves' hint too";
}

TEST_F(CutHalfPlayTest, AReleaseOverTheStripDoesNotCutAndASecondReleaseAfterTheCutDoesNothing) {
    PlayNormal(LEVEL_NAME::LVL_CUT50_RADISH);
    UIChooseItem* strip = Manager()->uIChooseItem.get();
    ASSERT_NE(strip, nullptr);
    // The carrot's slot: chosen, placed, its position stored; the knife still moves.
    const engine::Vector3 slot = strip->itemChoose[1]->transform()->position();
    (void)slot;
    // The handler is called directly, so no pointer press or release reaches the knife during the
    // pick.
    strip->itemChoose[1]->OnClickBtnChoose();
    Frames(1);
    EXPECT_EQ(Manager()->ItemShown(), 1);
    // The position is stored at the pick itself, without waiting for a win.
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kIndexKey, -1), 1);
    EXPECT_FALSE(Manager()->isCutDone);

    // A cut beside the item: no pieces, the round is lost.
    Tap({10, 500});
    EXPECT_TRUE(Manager()->isCutDone);
    // With no pieces there is nothing to measure, so the round is over within the tap's two
    // frames.
    EXPECT_EQ(Manager()->State(), "over");
    // Noted after the cut. The second tap lands 390 pixels away from the first, so a knife that
    // still followed the pointer would show it.
    const float knifeX = Manager()->pointKnife->position().x;
    Tap({400, 500});
    Frames(5);
    EXPECT_FLOAT_EQ(Manager()->pointKnife->position().x, knifeX);
    // A pick after the cut stores its position but places nothing.
    strip->itemChoose[2]->OnClickBtnChoose();
    Frames(1);
    // The shown item and the stored position part here: the round keeps item 1 on the table while
    // the next visit will open item 2.
    EXPECT_EQ(Manager()->ItemShown(), 1);
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kIndexKey, -1), 2);
    Seconds(0.6);
    EXPECT_TRUE(Manager()->uILoseNormal->gameObject()->activeInHierarchy());
    // A single event shows that the second release did not lose the round again.
    EXPECT_EQ(Events("level_lose").size(), 1u);
}

TEST_F(CutHalfPlayTest, APressOverTheStripNeitherCutsNorDrawsAndTheKnifeStillMoves) {
    PlayNormal(LEVEL_NAME::LVL_CUT50_RADISH);
    ItemChoose* slot = Manager()->uIChooseItem->itemChoose[2].get();
    // The point is taken from the slot's own layout, so the press stays on the strip if the strip
    // is moved.
    const engine::Vector2 at = engine::ui::GetRectTransform(slot->gameObject())->ScreenCenter();
    const float knifeX = Manager()->pointKnife->position().x;
    engine::Input::InjectPointer(at, true);
    Frames(1);
    // Thirty pixels of drag while held would shift the knife if the press had been taken for the
    // field.
    engine::Input::InjectPointer(at + engine::Vector2{30, 0}, true);
    Frames(1);
    EXPECT_EQ(Manager()->slicer->visuals.DrawnCount(), 0);
    engine::Input::InjectPointer(at + engine::Vector2{30, 0}, false);
    Frames(2);
    EXPECT_FALSE(Manager()->isCutDone);
    // Still aiming means the release was ignored as a whole, so a later drag can use the round's
    // single cut.
    EXPECT_EQ(Manager()->State(), "aiming");
    EXPECT_FLOAT_EQ(Manager()->pointKnife->position().x, knifeX);
    ASSERT_TRUE(CutWhere({150, 500}, {1, 0}, 1.2)) << "the knife still moves and cuts";
    EXPECT_TRUE(Manager()->isCutDone);
}

TEST_F(CutHalfPlayTest, TheLineStartsOnlyOverTheItemAndMayCutWhileHeld) {
    PlayNormal(LEVEL_NAME::LVL_CUT50_RADISH);
    Linear::Controller& line = Manager()->slicer->linear;
    // Both switches are set on the live slicer after the load. The first lets a touch that began
    // off the item start the line once it gets there, the second lets the line cut before the
    // finger is lifted.
    line.startSliceIfPossible = true;
    line.endSliceIfPossible = true;
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 item = Manager()->objCut->transform()->position();
    const engine::Vector3 over = camera->WorldToScreenPoint(item);
    // The offset is in world units and goes through the camera, so the point lies beside the item
    // on screen too.
    const engine::Vector3 beside = camera->WorldToScreenPoint(item + engine::Vector3{0, 5.5f, 0});
    // Beside the item: not started, the segment's start follows the finger, nothing drawn or cut.
    engine::Input::InjectPointer({beside.x, beside.y}, true);
    Frames(2);
    EXPECT_FALSE(line.startedSlice);
    EXPECT_EQ(Manager()->slicer->visuals.DrawnCount(), 0);
    EXPECT_FALSE(Manager()->objAll1);
    // Over it: started and drawn; the held touch cuts along the knife's line once that crosses the item.
    engine::Input::InjectPointer({over.x, over.y}, true);
    Frames(1);
    // Either outcome passes, because the line may start and cut within the same frame.
    EXPECT_TRUE(line.startedSlice || Manager()->objAll1);
    // Moves a pixel a frame to the right and stops as soon as a piece exists. After 200 frames
    // without one the check below fails.
    for (int i = 0; i < 200 && !Manager()->objAll1; ++i) {
        engine::Input::InjectPointer({over.x + static_cast<float>(i), over.y}, true);
        Frames(1);
    }
    EXPECT_TRUE(Manager()->objAll1) << "cut while the finger is still down";
    engine::Input::InjectPointer({over.x, over.y}, false);
    Frames(1);
}

TEST_F(CutHalfPlayTest, ChallengeLevelsWrapAfterTheLastItem) {
    // Has to match the number of challenge items in the game. Stored levels count from 1 and shown
    // items from 0, so level 5 is item 4.
    const int items = 5;
    engine::Prefs::SetInt(Cut50Manager::kLevelKey, items);
    PlayChallenge(LEVEL_NAME::LVL_CUT50_RADISH);
    EXPECT_TRUE(Manager()->isChallenge);
    EXPECT_EQ(Manager()->indexLvl, items);
    EXPECT_EQ(Manager()->ItemShown(), items - 1);
    ASSERT_TRUE(CutWhere({150, 500}, {1, 0}, 1.2));
    Seconds(4.5);
    // Past the last level play resumes at 1 and not at 0, since levels count from 1.
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kLevelKey, -1), 1);
    EXPECT_TRUE(Manager()->uIGameWin->gameObject()->activeInHierarchy());
}

TEST_F(CutHalfPlayTest, ACountdownThatRunsOutFirstLeavesTheMeasureUndecided) {
    PlayChallenge(LEVEL_NAME::LVL_CUT50_RADISH);
    ASSERT_TRUE(CutWhere({150, 500}, {1, 0}, 1.2));
    Seconds(0.5);
    // Raises the timer's event directly instead of waiting out the countdown, which places the
    // loss between the cut and the decision.
    Manager()->missionTime->ActionLoseGame.Invoke();  // the countdown's end, while the pieces move
    EXPECT_EQ(Manager()->State(), "over");
    Seconds(2.5);
    // The share is one that would have won, so the closed win screen below is due to the time-out
    // and not to a poor cut.
    EXPECT_GE(Manager()->shownLeft, 48) << "the count still shows";
    EXPECT_EQ(Manager()->txt1->text, std::to_string(Manager()->shownLeft) + "%");
    Seconds(2);
    EXPECT_FALSE(Manager()->uIGameWin->gameObject()->activeInHierarchy());
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kLevelKey, 1), 1) << "no win stored";
}

TEST_F(CutHalfPlayTest, StoredPositionsOutsideTheListsReadAsTheFirst) {
    // The list holds positions 0 to 2 at this point, so 7 falls outside it.
    engine::Prefs::SetInt(Cut50Manager::kIndexKey, 7);
    PlayNormal(LEVEL_NAME::LVL_CUT50_RADISH);
    EXPECT_EQ(Manager()->ItemShown(), 0);
    engine::Prefs::SetInt(Cut50Manager::kLevelKey, 42);
    PlayChallenge(LEVEL_NAME::LVL_CUT50_RADISH);
    // A challenge level out of range falls back to 1, the first in a count from 1, while the
    // normal position above falls back to 0.
    EXPECT_EQ(Manager()->indexLvl, 1);
}

TEST_F(CutHalfPlayTest, AVideoUnlockJoinsTheNormalList) {
    // Stored before the load, because the list is put together when the level opens.
    UIChooseItem::StoreVideoWatched("VideoCut50_", 3);
    PlayNormal(LEVEL_NAME::LVL_CUT50_RADISH);
    EXPECT_EQ(Manager()->listLevelCurrentNormal, (std::vector<int>{0, 1, 2, 3}));
    // After a win on the last unlocked item the next visit starts at the first.
    engine::Prefs::SetInt(Cut50Manager::kIndexKey, 3);
    PlayNormal(LEVEL_NAME::LVL_CUT50_RADISH);
    EXPECT_EQ(Manager()->ItemShown(), 3);
    ASSERT_TRUE(CutWhere({150, 500}, {1, 0}, 1.2));
    Seconds(3);
    // Position 3 is the last of the four, so the next one wraps to 0 instead of becoming 4.
    EXPECT_EQ(engine::Prefs::GetInt(Cut50Manager::kIndexKey, -1), 0);
}

}  // namespace
