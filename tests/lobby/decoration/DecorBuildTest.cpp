// Building with stars: the build panel's cells, paying star by star, the object built and revealed,
// short of stars, and a payment stopped before the object was built.
#include "core/player_data/PendingGrants.h"
#include "lobby/decoration/DecorFixture.h"
#include "lobby/decoration/ItemDecorBuild.h"
#include "lobby/decoration/UiDecorBuild.h"
#include "lobby/decoration/UiNotEnoughStars.h"

namespace {

class DecorBuildTest : public DecorTest {
protected:
    UiDecorBuild* Build() const { return Manager()->UiDecorBuild.get(); }
    ItemDecorBuild* Cell(size_t i) const { return Build()->arrItems[i].get(); }
    int Stars() const { return PlayerDataManager::Instance->GetStar(); }
    // Into the mode with this balance, the build panel open and its bar arrived.
    void OpenBuildPanel(int stars) {
        Launch();
        SetStars(stars);
        OpenLobby();
        OpenDecor();
        ASSERT_TRUE(Panel()->btnBuild->gameObject()->activeInHierarchy());
        Tap(Panel()->btnBuild->gameObject());
        Seconds(1);
        ASSERT_TRUE(Build()->IsShow());
    }
};

TEST_F(DecorBuildTest, PayingThreeStarsTakesThemOneByOneThenBuildsAndRevealsTheObject) {
    OpenBuildPanel(3);
    ItemDecorBuild* cell = Cell(0);
    EXPECT_EQ(cell->price, 3);
    EXPECT_EQ(cell->txtPrice->text, "3");
    EXPECT_TRUE(Build()->btnClose->interactable());
    EXPECT_FALSE(Cell(1)->gameObject()->activeSelf()) << "the first group holds one object";
    Tap(cell->btnBuild->gameObject());
    std::vector<int> balances{Stars()};
    for (int step = 0; step < 2; ++step) {
        Seconds(0.15);
        balances.push_back(Stars());
    }
    EXPECT_EQ(balances, (std::vector<int>{2, 1, 0}));
    EXPECT_FALSE(Build()->btnClose->interactable());
    EXPECT_FALSE(cell->btnBuild->interactable());
    Seconds(0.6);
    EXPECT_EQ(cell->txtPrice->text, "0");  // every stamp has landed
    ASSERT_EQ(back.analytics->Events("spend").size(), 1u);
    EXPECT_FALSE(LobbyDecorDataManager::IsObjectUnlocked(0, 0));
    EXPECT_TRUE(core::PendingGrants::Has(cell->GrantId()));
    Seconds(0.7);  // about 1.45 s after the tap
    EXPECT_TRUE(LobbyDecorDataManager::IsObjectUnlocked(0, 0));
    EXPECT_FALSE(core::PendingGrants::Has(cell->GrantId()));
    EXPECT_FALSE(Build()->IsShow());
    EXPECT_FALSE(Bar()->objectNavBar->activeSelf());
    EXPECT_FALSE(Panel()->btnStory->gameObject()->activeSelf());
    ChapterObject* bed = Manager()->Chapter()->GetObject(0);
    EXPECT_FALSE(bed->gameObject()->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(bed->gameObject()->activeSelf()) << "revealed 0.25 s after the flag";
    Seconds(2);
    EXPECT_TRUE(Build()->IsShow()) << "back 2 s later";
    EXPECT_TRUE(Bar()->objectNavBar->activeSelf());
    Seconds(2);
    // The group of one is done: the next group's two cells.
    EXPECT_TRUE(Cell(0)->gameObject()->activeSelf());
    EXPECT_TRUE(Cell(1)->gameObject()->activeSelf());
    EXPECT_EQ(Cell(0)->objectIndex, 1);
    EXPECT_EQ(Build()->txtProgress->text, "1/7");
    EXPECT_EQ(Stars(), 0);
}

TEST_F(DecorBuildTest, ShortOfStarsThePanelClosesThePopupOpensAndNothingIsSpent) {
    OpenBuildPanel(2);
    Tap(Cell(0)->btnBuild->gameObject());
    EXPECT_FALSE(Build()->IsShow());
    ASSERT_TRUE(Manager()->UiNotEnoughStars->IsShow());
    EXPECT_EQ(Stars(), 2);
    Seconds(2);
    EXPECT_FALSE(LobbyDecorDataManager::IsObjectUnlocked(0, 0));
    Tap(Manager()->UiNotEnoughStars->btnPlay->gameObject());
    Seconds(1);
    EXPECT_FALSE(Manager()->UiNotEnoughStars->IsShow());
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::LIST_LEVEL);
    EXPECT_TRUE(Game()->isFirstBack);
    EXPECT_TRUE(back.analytics->Events("spend").empty());
}

TEST_F(DecorBuildTest, APaymentStoppedByLeavingTheModeGivesTheStarsBack) {
    OpenBuildPanel(5);
    Tap(Cell(0)->btnBuild->gameObject());
    Seconds(0.2);
    EXPECT_EQ(Stars(), 3);
    Bar()->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
    Frames(2);
    EXPECT_EQ(Stars(), 5);
    EXPECT_FALSE(core::PendingGrants::Has(Cell(0)->GrantId()));
    Seconds(2);
    EXPECT_FALSE(LobbyDecorDataManager::IsObjectUnlocked(0, 0));
    EXPECT_TRUE(back.analytics->Events("spend").empty());
    EXPECT_EQ(Stars(), 5);
}

TEST_F(DecorBuildTest, AGroupOfThreeSlidesTheCellsUpAsTheyAreBought) {
    Launch();
    UseChapters({MakeChapter(0, {1, 1, 1}, {{0, 1, 2}})});
    SetStars(10);
    OpenLobby();
    OpenDecor();
    Tap(Panel()->btnBuild->gameObject());
    Seconds(1);
    auto y = [this](size_t cell) {
        return engine::ui::GetRectTransform(Cell(cell)->gameObject())->anchoredPosition().y;
    };
    auto slot = [this](size_t i) { return Build()->pointMoveUp[i]->anchoredPosition().y; };
    EXPECT_FLOAT_EQ(y(1), slot(1));
    EXPECT_FLOAT_EQ(y(2), slot(2));
    Tap(Cell(1)->btnBuild->gameObject());  // the middle one
    Seconds(1.5 + 0.25 + 2 + 0.4 + 0.4 + 0.6);
    EXPECT_FALSE(Cell(1)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(y(0), slot(0));
    EXPECT_FLOAT_EQ(y(2), slot(1));
}

// The app closed two stars into a five-star payment: the record written before each star gives them
// back at the next start, and nothing was built.
TEST_F(DecorBuildTest, AfterARestartMidPaymentTheStarsTakenComeBack) {
    engine::Prefs::SetInt("_STAR_AMOUNT", 3);
    core::PendingGrants::Record({"decor_build_0_0", "stars", 2, ""});
    Launch();
    EXPECT_EQ(Stars(), 5);
    EXPECT_FALSE(core::PendingGrants::Has("decor_build_0_0"));
    EXPECT_FALSE(LobbyDecorDataManager::IsObjectUnlocked(0, 0));
    EXPECT_TRUE(back.analytics->Events("spend").empty());
}

TEST_F(DecorBuildTest, TheLastObjectOfAChapterOpensTheNextAtOnceAndItsRewardsFollow) {
    for (int id = 0; id < 6; ++id) LobbyDecorDataManager::SetObjectUnlocked(0, id);
    OpenBuildPanel(18);
    // The group is objects 5 and 6: the built one's cell is done, the other moved up to the top slot.
    ItemDecorBuild* last = Cell(1);
    ASSERT_EQ(last->objectIndex, 6);
    EXPECT_FALSE(Cell(0)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine::ui::GetRectTransform(last->gameObject())->anchoredPosition().y,
                    Build()->pointMoveUp[0]->anchoredPosition().y);
    Tap(last->btnBuild->gameObject());
    ASSERT_TRUE(
        engine::Runtime::StepUntil([] { return LobbyDecorDataManager::IsObjectUnlocked(0, 6); }, 300));
    EXPECT_TRUE(LobbyDecorDataManager::IsChapterUnlocked(1));
    EXPECT_EQ(LobbyDecorDataManager::GetCurrentChapter(), 1);
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    EXPECT_FALSE(data->IsFramesUnlocked(1));
    Seconds(0.3);
    EXPECT_TRUE(data->IsFramesUnlocked(1)) << "the chapter's frame, 0.25 s after the flag";
    Seconds(2.2);
    EXPECT_TRUE(Build()->IsShow());
    Seconds(2);
    EXPECT_FALSE(Build()->IsShow()) << "a full bar hands over to the gift";
    EXPECT_EQ(Build()->txtProgress->text, "7/7");
    EXPECT_TRUE(Panel()->btnStory->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Panel()->btnBuild->gameObject()->activeInHierarchy());
    EXPECT_EQ(Stars(), 0);
}

}  // namespace
