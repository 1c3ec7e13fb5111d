// The loading cover and its minimum time: when the cover is in, when a close may start, how long it
// takes, and a new open or close taking over from a running one without losing whoever waited on it.
#include "UiFixture.h"
#include "ui/LoadingCanvas.h"
#include "ui/UiController.h"

namespace {

// Covers the screen along two paths: through UiController::OpenLoading, which holds a close back
// until half a second of game time has passed since the open, and straight through LoadingCanvas,
// to replace one running animation with another. SetUp wires the mask, the icon and their parent
// by hand and runs one frame, so an open at the start of a test falls at game time 1/60. State is
// read from the objects: an active objParent means covering, the mask's scale ends at 0 after an
// open and at 7 after a close, the icon's at 1 and 0.
class LoadingCoverTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto* root = engine::GameObject::Create("UiController");
        ui = root->AddComponent<UiController>();
        auto* holder = engine::GameObject::Create("Loading", root->transform());
        cover = holder->AddComponent<LoadingCanvas>();
        objParent = engine::GameObject::Create("objParent", holder->transform());
        cover->objParent = objParent;
        cover->circleMask = engine::GameObject::Create("circleMask", objParent->transform());
        cover->icon = engine::GameObject::Create("icon", objParent->transform());
        // The cover starts hidden. Its component sits on the holder, so switching objParent off
        // leaves the component itself active.
        objParent->SetActive(false);
        ui->Loading = cover;
        Frames(1);
    }
    float MaskScale() const { return cover->circleMask->transform()->localScale().x; }
    float IconScale() const { return cover->icon->transform()->localScale().x; }
    bool Covering() const { return objParent->activeSelf(); }

    UiController* ui = nullptr;
    LoadingCanvas* cover = nullptr;
    engine::GameObject* objParent = nullptr;
};

TEST_F(LoadingCoverTest, TheCoverIsFullyIn045SecondsAfterTheOpen) {
    int doneAtFrame = -1;
    int frame = 0;
    ui->OpenLoading(true, [&] { doneAtFrame = frame; });
    EXPECT_TRUE(Covering());
    EXPECT_FLOAT_EQ(MaskScale(), 6.f);
    EXPECT_FLOAT_EQ(IconScale(), 0.f);
    // The count goes up before the frame runs, so the completion records the very frame it ran in.
    // The limit of 60 keeps a lost completion from looping forever: doneAtFrame stays -1 and the
    // comparison below fails.
    for (; frame < 60 && doneAtFrame < 0;) {
        ++frame;
        Frames(1);
    }
    EXPECT_EQ(doneAtFrame, FramesOf(0.45));
    EXPECT_FLOAT_EQ(MaskScale(), 0.f) << "the mask closed to a point: the screen is covered";
    EXPECT_FLOAT_EQ(IconScale(), 1.f);
    EXPECT_NEAR(ui->finishLoadTime, 0.5f + 1.f / 60, 1e-4) << "half a second after the open, game time";
}

struct CloseCase {
    double closeAfter;        // seconds after the open that the close is asked for
    double closeStartsAfter;  // seconds after the open that the close animation starts
};
class LoadingCoverCloseTest : public LoadingCoverTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(LoadingCoverCloseTest, AnEarlyCloseIsHeldUntilHalfASecondHasPassed) {
    const CloseCase c = GetParam();
    ui->OpenLoading(true);
    Seconds(c.closeAfter);
    ui->OpenLoading(false);
    // The mask, once closed to a point, grows again 0.2 s into the close animation.
    bool maskClosed = MaskScale() == 0.f;
    // A growing mask counts only once it has been seen at 0. With a close asked for at 0 s the
    // mask still stands at its opening scale of 6, and "above 0" alone would stop the wait at
    // once.
    const int maskGrows = FramesUntil([&] {
        if (MaskScale() == 0.f) maskClosed = true;
        return maskClosed && MaskScale() > 0.f;
    });
    // Works back from the growing mask to the start of the close. Asked for at 0.2 s, with growth
    // seen 31 frames later: 0.2 + 31/60 - 0.2 is about 0.517, half a second plus one frame.
    const double closeStartedAt = c.closeAfter + maskGrows / 60.0 - 0.2;
    EXPECT_NEAR(closeStartedAt, c.closeStartsAfter + 1 / 60.0, 1.5 / 60);
    // The close animation itself takes 0.5 s.
    const int hidden = FramesUntil([&] { return !Covering(); });
    EXPECT_NEAR(closeStartedAt + 0.2 + hidden / 60.0, c.closeStartsAfter + 0.5, 2.5 / 60);
    EXPECT_FLOAT_EQ(MaskScale(), 7.f);
    EXPECT_FLOAT_EQ(IconScale(), 0.f);
}
// The first three closes come before the half second is over and start at 0.5 s; the last comes
// after it and starts when asked for, at 1.0 s.
INSTANTIATE_TEST_SUITE_P(Timings, LoadingCoverCloseTest,
                         ::testing::Values(CloseCase{0, 0.5}, CloseCase{0.2, 0.5}, CloseCase{0.45, 0.5},
                                           CloseCase{1.0, 1.0}));

TEST_F(LoadingCoverTest, EveryCloseRequestWaitsOnItsOwnAndTheCoverEndsClosed) {
    ui->OpenLoading(true);
    ui->OpenLoading(false);
    Seconds(0.2);
    ui->OpenLoading(false);
    // Both requests are held until 0.5 s and the animation takes another 0.5 s, so 1.3 s after the
    // open leaves time to spare.
    Seconds(1.1);
    EXPECT_FALSE(Covering());
    EXPECT_FLOAT_EQ(MaskScale(), 7.f);
}

TEST_F(LoadingCoverTest, TheMinimumTimeIsGameTimeWhileTheCoverMovesOnRealTime) {
    engine::Time::timeScale = 0;
    int done = 0;
    ui->OpenLoading(true, [&] { ++done; });
    ui->OpenLoading(false);
    Seconds(0.5);
    EXPECT_EQ(done, 1) << "the cover comes in while the game is paused";
    Seconds(2);
    EXPECT_TRUE(Covering()) << "its minimum time has not passed in game time";
    engine::Time::timeScale = 1;
    // Half a second of game time still has to pass, then the close takes 0.5 s: 1.0 s in all, with
    // three frames to spare.
    Seconds(1.05);
    EXPECT_FALSE(Covering());
}

TEST_F(LoadingCoverTest, AnOpenDuringTheCloseAnimationKeepsTheCoverUp) {
    int closeDone = 0, openDone = 0;
    cover->OpenLoading();
    Seconds(0.5);
    cover->CloseLoading([&] { ++closeDone; });
    Seconds(0.3);  // the mask is on its way out
    cover->OpenLoading([&] { ++openDone; });
    Seconds(1);
    EXPECT_TRUE(Covering()) << "the replaced close must not hide the cover when its tween would have ended";
    EXPECT_FLOAT_EQ(MaskScale(), 0.f);
    EXPECT_FLOAT_EQ(IconScale(), 1.f);
    EXPECT_EQ(openDone, 1);
    EXPECT_EQ(closeDone, 1) << "whoever waited on the replaced close is still told, once";
}

TEST_F(LoadingCoverTest, ACloseDuringTheOpenStillRunsTheOpensCompletion) {
    int openDone = 0, closeDone = 0;
    cover->OpenLoading([&] { ++openDone; });
    Seconds(0.2);
    cover->CloseLoading([&] { ++closeDone; });
    Seconds(1);
    EXPECT_FALSE(Covering());
    EXPECT_EQ(openDone, 1);
    EXPECT_EQ(closeDone, 1);
}

TEST_F(LoadingCoverTest, TwoOpensInARowCompleteBothOnce) {
    std::vector<std::string> done;
    cover->OpenLoading([&] { done.push_back("first"); });
    Seconds(0.2);
    cover->OpenLoading([&] { done.push_back("second"); });
    // Now 0.5 s after the first open, past the 0.45 s it would have needed alone. The second open
    // ends at 0.2 + 0.45 = 0.65 s, and both completions run by then, in the order they were asked
    // for.
    Seconds(0.3);
    EXPECT_TRUE(done.empty()) << "the second open restarted the cover";
    Seconds(0.3);
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
    Seconds(1);
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(LoadingCoverTest, ACoverWithoutItsObjectsLogsAndLetsTheCallerGoOn) {
    cover->icon = nullptr;
    int done = 0;
    cover->OpenLoading([&] { ++done; });
    // No frame has run since the call: a caller waiting on a cover that cannot show is answered at
    // once.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Logged("must be set"));
    ui->Loading = nullptr;
    ui->OpenLoading(true, [&] { ++done; });
    EXPECT_EQ(done, 2);
}

}  // namespace
