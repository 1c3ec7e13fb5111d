// The decoration tutorial's three hands: on the decoration tab, on the mode's Build button and in the
// build panel, each only for a player with a star while the tutorial is not done; the first purchase
// ends it for good.
#include "lobby/decoration/DecorFixture.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/ItemDecorBuild.h"
#include "lobby/decoration/UiDecorBuild.h"

namespace {

// The tab's hand belongs to the navigation bar, the other two to the tutorial manager, so a test
// reads each from its owner.
class DecorTutorialTest : public DecorTest {
protected:
    DecorTutorialManager* Tutorial() const { return Game()->DecorTutorialManager(); }
    UiDecorBuild* Build() const { return Manager()->UiDecorBuild.get(); }
    bool TabHand() const { return Shown(Bar()->decorTutHand); }
    // A hand that was never set also reads as hidden. The first test therefore asserts that both
    // exist, or the checks for a missing hand would prove little.
    bool LobbyHand() const { return Tutorial()->tutLobby && Tutorial()->tutLobby->activeInHierarchy(); }
    bool BuildHand() const { return Tutorial()->tutBuild && Tutorial()->tutBuild->activeInHierarchy(); }
    void OpenList() {
        // Goes through the bar's handler without a tap, then leaves half a second for the change
        // of screens.
        Bar()->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
        Seconds(0.5);
    }
    void OpenBuildPanel() {
        Tap(Panel()->btnBuild->gameObject());
        Seconds(1);
    }
};

TEST_F(DecorTutorialTest, TheControllerBuildsTheThreeStepsWithTheHandsOfTheScreens) {
    Launch();
    ASSERT_TRUE(Tutorial()->isActionsInitialized);
    EXPECT_EQ(Tutorial()->ToggleTutorial.size(), 3u);
    ASSERT_TRUE(Tutorial()->tutLobby);
    ASSERT_TRUE(Tutorial()->tutBuild);
    // Only Launch has run, so the hand's own switch is read, not whether its screen is visible.
    Tutorial()->ToggleTutorial[DecorTutorialManager::kStepBuildHand](true);
    EXPECT_TRUE(Tutorial()->tutBuild->activeSelf());
    Tutorial()->ToggleTutorial[DecorTutorialManager::kStepBuildHand](false);
    EXPECT_FALSE(Tutorial()->tutBuild->activeSelf());
}

// What each hand shows at the screen that owns it, by balance and tutorial state.
struct HandCase {
    const char* name;
    int stars;
    bool tutorialDone;
    // True only with stars above 0 and the tutorial not done; all three hands follow this one
    // rule.
    bool handsShown;
};

class TutorialHandsTest : public DecorTutorialTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(TutorialHandsTest, EachScreenShowsItsHandOnlyToAPlayerWithStarsBeforeTheFirstPurchase) {
    const HandCase& c = GetParam();
    // Set before the launch, as for a player who comes back with the tutorial behind them.
    if (c.tutorialDone) DecorTutorialManager::SetTutorialDone();
    Launch();
    SetStars(c.stars);
    OpenLobby();
    OpenList();
    EXPECT_EQ(TabHand(), c.handsShown) << "the tab's hand";
    OpenDecor();
    EXPECT_FALSE(TabHand()) << "gone as the list is left";
    EXPECT_EQ(LobbyHand(), c.handsShown) << "the Build button's hand";
    // Without a Build button there is no way into the panel, so its hand is not checked for such a
    // case.
    if (!Shown(Panel()->btnBuild->gameObject())) return;
    OpenBuildPanel();
    EXPECT_FALSE(LobbyHand()) << "off with the tap on Build";
    EXPECT_EQ(BuildHand(), c.handsShown) << "the build panel's hand";
}

// Each case without hands has a single cause: NoStars has the tutorial still open, and
// DoneWithStars has 10 stars to spend.
INSTANTIATE_TEST_SUITE_P(Hands, TutorialHandsTest,
                         ::testing::Values(HandCase{"NoStars", 0, false, false},
                                           HandCase{"WithStars", 3, false, true},
                                           HandCase{"DoneWithStars", 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorTutorialTest, TheFirstPurchaseEndsTheTutorialForGood) {
    Launch();
    SetStars(10);
    OpenLobby();
    OpenDecor();
    OpenBuildPanel();
    // The hand must be up before the purchase, or its absence afterwards would mean nothing.
    ASSERT_TRUE(BuildHand());
    Tap(Build()->arrItems[0]->btnBuild->gameObject());
    ASSERT_TRUE(
        engine::Runtime::StepUntil([] { return LobbyDecorDataManager::IsObjectUnlocked(0, 0); }, 300));
    // Reads the hand's own switch, since a hidden panel would make the hand look gone in any case.
    EXPECT_FALSE(Tutorial()->tutBuild->activeSelf()) << "hidden as the object is bought";
    // The key is spelled out because players' saved progress hangs on it; renaming it would bring
    // the tutorial back for them.
    EXPECT_EQ(engine::Prefs::GetInt("_IS_DONE_DECOR_TUTORIAL", 0), 1);
    Seconds(3);
    ASSERT_TRUE(Build()->IsShow());
    EXPECT_FALSE(BuildHand()) << "the panel back after the purchase has no hand";
    // Stars are left over, so the missing hands below are due to the finished tutorial and not to
    // an empty balance.
    EXPECT_GT(PlayerDataManager::Instance->GetStar(), 0);
    Build()->Show(false, false);
    OpenList();
    EXPECT_FALSE(TabHand()) << "no hand on the next visit to the list";
    OpenDecor();
    EXPECT_FALSE(LobbyHand());
}

TEST_F(DecorTutorialTest, AStarEarnedOnTheListShowsTheTabsHandOnlyWhenTheListOpensAgain) {
    Launch();
    OpenLobby();
    OpenList();
    EXPECT_FALSE(TabHand());
    // The hand is decided when the list opens, not when the balance changes, so this star shows
    // nothing until the list is left and entered again.
    SetStars(1);
    Seconds(1);
    EXPECT_FALSE(TabHand()) << "not while the list stays open";
    OpenDecor();
    OpenList();
    EXPECT_TRUE(TabHand());
}

TEST_F(DecorTutorialTest, StarsSpentElsewhereTakeBackAHandLeftOnTheBuildButton) {
    Launch();
    SetStars(3);
    OpenLobby();
    OpenDecor();
    ASSERT_TRUE(LobbyHand());
    OpenList();  // left without tapping Build
    // The hand was left on, so opening the mode must also switch it off when the balance is 0, not
    // just switch it on when there are stars.
    SetStars(0);
    OpenDecor();
    EXPECT_FALSE(LobbyHand());
}

}  // namespace
