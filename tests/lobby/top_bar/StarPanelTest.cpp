// The star panel of the top bar: its flying stars, its label, its two forms and the shared count.
#include "../AwardFixture.h"

namespace {

// Fixture for the star panel tests. Launch() runs with no list of games, since no test here grants
// a game reward.
class StarPanelTest : public AwardTest {
protected:
    void SetUp() override {
        AwardTest::SetUp();
        Launch();
    }
    // Counts the stars whose own active flag is set, whatever the state of their parents.
    int ShownStars() const {
        int shown = 0;
        for (const auto& star : Top()->arrMovingStars) shown += star->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }
    float PanelX() const { return AnchoredX(Top()->rightSideHolder.get()); }
};

TEST_F(StarPanelTest, StartsOutOfSightWithTenFlyingStarsAndTheirPlaces) {
    ASSERT_EQ(Top()->arrMovingStars.size(), 10u);
    // A flying star takes its place from arrPresetPos, so there must be at least as many places as
    // stars.
    EXPECT_GE(Top()->arrPresetPos.size(), Top()->arrMovingStars.size());
    EXPECT_FLOAT_EQ(PanelX(), Top()->pendingPosX);
    EXPECT_FALSE(Top()->isAnimating);
    EXPECT_FALSE(Top()->txtAddedAmount->gameObject()->activeSelf());
    EXPECT_EQ(ShownStars(), 0);
}

struct StarCountCase {
    int amount;
    int shown;
};
class FlyingStarsTest : public StarPanelTest, public ::testing::WithParamInterface<StarCountCase> {};

// The number of stars shown is the smaller of the award and the ten in the pool, while the label
// and the balance take the full amount: 50 shows ten stars, reads "+50" and credits 50.
TEST_P(FlyingStarsTest, AsManyStarsFlyAsTheAwardHasUpToAllOfThem) {
    Top()->AddStarToRightSideCompleteAnim(GetParam().amount);
    Frames(2);
    EXPECT_EQ(ShownStars(), GetParam().shown);
    EXPECT_EQ(Top()->txtAddedAmount->text, "+" + std::to_string(GetParam().amount));
    EXPECT_EQ(Data()->GetStar(), GetParam().amount) << "credited at the start";
}

// Below the pool size, exactly at it, above it, and an empty award that shows no star.
INSTANTIATE_TEST_SUITE_P(Amounts, FlyingStarsTest,
                         ::testing::Values(StarCountCase{3, 3}, StarCountCase{10, 10}, StarCountCase{50, 10},
                                           StarCountCase{0, 0}));

TEST_F(StarPanelTest, TheCompleteFormSlidesInFliesTheStarsAndIsBackInPlaceTwoAndAHalfSecondsLater) {
    // Passing false sets the balance without the running count, so the award starts from a settled
    // 20.
    Data()->SetStar(20, false);
    Top()->AddStarToRightSideCompleteAnim(5);
    EXPECT_EQ(Top()->txtStarsRightSide->text, "20") << "the balance before the award";
    EXPECT_TRUE(Top()->isAnimating);
    // Taken after the call, so the difference below covers just the clips started from here on.
    const int clipsBefore = ClipsStarted("sfx_stamp_fly");

    Seconds(0.5);
    EXPECT_NEAR(PanelX(), Top()->activePosX, 0.5f) << "in after 0.5 s";
    EXPECT_EQ(ShownStars(), 5);
    Frames(2);
    EXPECT_EQ(ClipsStarted("sfx_stamp_fly"), clipsBefore + 1) << "the stars take off";
    Seconds(0.6);
    EXPECT_EQ(ShownStars(), 0) << "every star has landed";
    EXPECT_GE(ClipsStarted("sfx_stamp_acquired"), 5);
    EXPECT_EQ(Top()->txtStarsRightSide->text, "25");

    Seconds(0.85);  // 1.95 s from the start: still in, label up
    EXPECT_NEAR(PanelX(), Top()->activePosX, 0.5f);
    EXPECT_TRUE(Top()->txtAddedAmount->gameObject()->activeSelf());
    Seconds(0.5);  // 2.45 s: on its way out
    EXPECT_TRUE(Top()->isAnimating);
    Seconds(0.1);  // 2.55 s
    EXPECT_FLOAT_EQ(PanelX(), Top()->pendingPosX);
    EXPECT_FALSE(Top()->isAnimating);
    EXPECT_FALSE(Top()->txtAddedAmount->gameObject()->activeSelf());
    // The label must return to its resting height, or the next award's label would start from
    // where this one stopped.
    EXPECT_FLOAT_EQ(engine::ui::GetRectTransform(Top()->txtAddedAmount->gameObject())->anchoredPosition().y,
                    Top()->txtPendingPosY);
}

TEST_F(StarPanelTest, TheHalfFormStaysInUntilCloseRightSide) {
    Top()->AddStarToRightSideHalfAnim(5);
    // Well past the 2.5 s after which the complete form would have left.
    Seconds(6);
    EXPECT_NEAR(PanelX(), Top()->activePosX, 0.5f);
    // isAnimating stays set for as long as the panel is held in, not just while something moves.
    EXPECT_TRUE(Top()->isAnimating);
    EXPECT_FALSE(Top()->txtAddedAmount->gameObject()->activeSelf()) << "only the label fades";
    EXPECT_EQ(Top()->txtStarsRightSide->text, "5");

    Award()->CloseRightSide();
    Seconds(0.4);
    EXPECT_TRUE(Top()->isAnimating) << "sliding out";
    Seconds(0.15);
    EXPECT_FLOAT_EQ(PanelX(), Top()->pendingPosX);
    EXPECT_FALSE(Top()->isAnimating);
}

// The second call adds to the balance, 4 + 6 = 10, and leaves the running label, stars and
// schedule alone.
TEST_F(StarPanelTest, AnAwardDuringAnAnimationIsCreditedWithoutASecondAnimation) {
    Top()->AddStarToRightSideCompleteAnim(4);
    Seconds(1);
    Top()->AddStarToRightSideCompleteAnim(6);
    EXPECT_EQ(Data()->GetStar(), 10);
    EXPECT_EQ(Top()->txtAddedAmount->text, "+4");
    EXPECT_EQ(ShownStars(), 0);
    Seconds(0.4);
    EXPECT_EQ(Top()->txtStarsTop->text, "10") << "the bar's counter counted on";
    // 2.6 s after the first award, whose 2.5 s are over. Had the second award restarted the
    // schedule at 1 s, the panel would be busy until 3.5 s.
    Seconds(1.2);
    EXPECT_FALSE(Top()->isAnimating) << "the first award's schedule holds";
}

// A half-form panel whose CloseRightSide never came would keep every later award from animating.
TEST_F(StarPanelTest, AHalfFormPanelLeftInIsClosedWhenTheLobbyShowsTheStarCounter) {
    // Hide the counter first, so that the later call with true is a real change from hidden to
    // shown.
    Top()->ToggleTopStar(false);
    Top()->AddStarToRightSideHalfAnim(5);
    Seconds(3);
    Top()->ToggleTopStar(true);
    Seconds(0.6);
    EXPECT_FALSE(Top()->isAnimating);
    EXPECT_FLOAT_EQ(PanelX(), Top()->pendingPosX);
    Top()->AddStarToRightSideCompleteAnim(3);
    Frames(2);
    EXPECT_EQ(ShownStars(), 3) << "the next award animates";
}

TEST_F(StarPanelTest, ShowingTheCounterLeavesACompleteFormAlone) {
    Top()->AddStarToRightSideCompleteAnim(5);
    Seconds(1);
    Top()->ToggleTopStar(true);
    // 0.2 s into a 0.5 s slide-out the panel would be clearly off its place, so being there shows
    // that no close was started.
    Seconds(0.2);
    EXPECT_NEAR(PanelX(), Top()->activePosX, 0.5f);
}

// tmpStarTop holds the value the running count has reached, and the next count starts from it. A
// plain SetStar writes the text but not tmpStarTop, so the count to 120 begins at 0 although the
// label read 100.
TEST_F(StarPanelTest, TheCountGoesFromTheLastValueReachedAndEndsOnTheStoredBalance) {
    Data()->SetStar(100, false);
    EXPECT_EQ(Top()->txtStarsTop->text, "100") << "the plain handler";
    EXPECT_EQ(Top()->tmpStarTop, 0) << "which the count does not see";
    Data()->SetStar(120, true);
    // Part of the way through the count. The exact number depends on its curve, so the test asks
    // just for something between the two ends.
    Seconds(0.15);
    const int midway = std::stoi(Top()->txtStarsTop->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 120);
    Seconds(0.2);
    EXPECT_EQ(Top()->txtStarsTop->text, "120");
    EXPECT_EQ(Top()->tmpStarTop, 120);
    Data()->SetStar(130, true);
    Frames(1);
    EXPECT_GE(std::stoi(Top()->txtStarsTop->text), 120) << "on from where it stood";
}

TEST_F(StarPanelTest, TheStarCounterAndTheAvatarHideAndShow) {
    Top()->ToggleTopStar(false);
    Top()->ToggleTopAvatar(false);
    EXPECT_FALSE(Top()->starTopHolder->gameObject()->activeSelf());
    EXPECT_FALSE(Top()->objAvatar->activeSelf());
    EXPECT_FALSE(Top()->isTopStarShown);
    // Changed while the counter is hidden; it must show the new balance once it is back.
    Data()->SetStar(33, false);
    Top()->ToggleTopStar(true);
    Top()->ToggleTopAvatar(true);
    EXPECT_TRUE(Top()->starTopHolder->gameObject()->activeSelf());
    EXPECT_TRUE(Top()->objAvatar->activeSelf());
    EXPECT_EQ(Top()->txtStarsTop->text, "33");
    EXPECT_TRUE(Top()->notiAvatar->activeSelf()) << "until the level road was seen once";
}

}  // namespace
