// Building with stars: the build panel's cells, paying star by star, the object built and revealed,
// short of stars, and a payment stopped before the object was built.
#include "core/helpers/Helper.h"
#include "core/player_data/PendingGrants.h"
#include "lobby/decoration/ChapterPreviewReward.h"
#include "lobby/decoration/DecorFixture.h"
#include "lobby/decoration/ItemDecorBuild.h"
#include "lobby/decoration/ItemPreviewReward.h"
#include "lobby/decoration/UiDecorBuild.h"
#include "lobby/decoration/UiNotEnoughStars.h"

namespace {

int SoundsPlayed(const std::string& clip) {
    int count = 0;
    for (const auto& event : engine::Audio::Recorded().events)
        if (event.kind == engine::AudioEventKind::STARTED && event.clip == clip) ++count;
    return count;
}

bool HasParameter(const platform::AnalyticsRecord& record, const platform::Parameter& parameter) {
    return std::find(record.parameters.begin(), record.parameters.end(), parameter) !=
           record.parameters.end();
}

class DecorBuildTest : public DecorTest {
protected:
    UiDecorBuild* Build() const { return Manager()->UiDecorBuild.get(); }
    ItemDecorBuild* Cell(size_t i) const { return Build()->arrItems[i].get(); }
    int Stars() const { return PlayerDataManager::Instance->GetStar(); }
    // Into the mode with this balance, the build panel open and its bar arrived.
    void OpenBuildPanel(int stars) {
        back.remoteConfig->remote = platform::ConfigValues{{"config_off_fire_old_by_name_event", "false"}};
        Launch();
        SetStars(stars);
        OpenLobby();
        OpenDecor();
        ASSERT_TRUE(Panel()->btnBuild->gameObject()->activeInHierarchy());
        Tap(Panel()->btnBuild->gameObject());
        Seconds(1);
        ASSERT_TRUE(Build()->IsShow());
    }
    float CellY(size_t cell) const {
        return engine::ui::GetRectTransform(Cell(cell)->gameObject())->anchoredPosition().y;
    }
    float SlotY(size_t slot) const { return Build()->pointMoveUp[slot]->anchoredPosition().y; }
    // A chapter of the test's own, the mode open on it and the build panel open.
    void OpenOwnChapter(const std::vector<int>& prices, std::vector<std::vector<int>> groups, int stars) {
        Launch();
        UseChapters({MakeChapter(0, prices, std::move(groups))});
        SetStars(stars);
        OpenLobby();
        OpenDecor();
        Tap(Panel()->btnBuild->gameObject());
        Seconds(1);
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
    // Each stamp lands half a second after it leaves, and the shown price falls with it.
    std::vector<std::string> shown;
    for (int step = 0; step < 3; ++step) {
        Seconds(step == 0 ? 0.22 : 0.15);
        shown.push_back(cell->txtPrice->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0"}));
    ASSERT_EQ(back.analytics->Events("spend").size(), 1u);
    const platform::AnalyticsRecord spend = back.analytics->Events("spend").front();
    EXPECT_TRUE(HasParameter(spend, {"volume", 3}));
    EXPECT_TRUE(HasParameter(spend, {"position", "unlock_item_chapter"}));
    EXPECT_TRUE(HasParameter(spend, {"total", 3}));
    EXPECT_TRUE(back.analytics->Events("unlock_item").empty());
    EXPECT_FALSE(LobbyDecorDataManager::IsObjectUnlocked(0, 0));
    EXPECT_TRUE(core::PendingGrants::Has(cell->GrantId()));
    Seconds(0.7);  // about 1.45 s after the tap
    EXPECT_TRUE(LobbyDecorDataManager::IsObjectUnlocked(0, 0));
    EXPECT_FALSE(core::PendingGrants::Has(cell->GrantId()));
    EXPECT_FALSE(Build()->IsShow());
    EXPECT_EQ(back.analytics->Events("OBJECT_0_CHAPTER_0_UNLOCKED_AT_DAY_" + Helper::GetStoryDayToFireEvent())
                  .size(),
              1u);
    ASSERT_EQ(back.analytics->Events("unlock_item").size(), 1u);
    EXPECT_TRUE(HasParameter(back.analytics->Events("unlock_item").front(), {"chapter", 0}));
    // From the flag to the reopening the player cannot leave: no lobby button, bar or top avatar.
    auto lockedOut = [this] {
        return !Bar()->objectNavBar->activeSelf() && !Panel()->btnStory->gameObject()->activeSelf() &&
               !Panel()->btnBuild->gameObject()->activeSelf() && !Ui()->UiTop->objAvatar->activeSelf() &&
               !Build()->IsShow();
    };
    EXPECT_TRUE(lockedOut());
    const int appearSounds = SoundsPlayed("sfx_story_object_appear");
    ChapterObject* bed = Manager()->Chapter()->GetObject(0);
    EXPECT_FALSE(bed->gameObject()->activeSelf());
    Seconds(0.3);
    EXPECT_TRUE(bed->gameObject()->activeSelf()) << "revealed 0.25 s after the flag";
    EXPECT_EQ(SoundsPlayed("sfx_story_object_appear"), appearSounds + 1);
    Seconds(1.8);
    EXPECT_TRUE(lockedOut());
    Seconds(0.2);
    EXPECT_TRUE(Build()->IsShow()) << "back 2 s later";
    EXPECT_TRUE(Cell(0)->objTick->activeSelf()) << "with the bought cell's tick";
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
    auto y = [this](size_t cell) { return CellY(cell); };
    auto slot = [this](size_t i) { return SlotY(i); };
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

namespace {

// Buying cells of a group one after another: where the cells left stand once each has slid up.
struct SlotCase {
    const char* name;
    std::vector<size_t> bought;                // cells, in the order they are bought
    std::vector<std::vector<int>> slotsAfter;  // per purchase, the slot of each cell (-1: gone)
};

class SlotMovesTest : public DecorBuildTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotMovesTest, TheCellsLeftSlideUpIntoTheFreedSlotsInHalfASecond) {
    const SlotCase& c = GetParam();
    OpenOwnChapter({1, 1, 1, 1}, {{0, 1, 2}, {3}}, 10);
    for (size_t round = 0; round < c.bought.size(); ++round) {
        SCOPED_TRACE(round);
        ItemDecorBuild* cell = Cell(c.bought[round]);
        Tap(cell->btnBuild->gameObject());
        ASSERT_TRUE(engine::Runtime::StepUntil([cell] { return !cell->gameObject()->activeSelf(); }, 600));
        Seconds(0.25);
        bool allThere = true;
        for (size_t i = 0; i < 3; ++i) {
            const int slot = c.slotsAfter[round][i];
            if (slot >= 0) allThere = allThere && CellY(i) == SlotY(static_cast<size_t>(slot));
        }
        EXPECT_FALSE(allThere) << "still sliding a quarter of a second in";
        Seconds(0.27);
        for (size_t i = 0; i < 3; ++i) {
            const int slot = c.slotsAfter[round][i];
            EXPECT_EQ(Cell(i)->gameObject()->activeSelf(), slot >= 0) << "cell " << i;
            if (slot >= 0) {
                EXPECT_FLOAT_EQ(CellY(i), SlotY(static_cast<size_t>(slot))) << "cell " << i;
            }
        }
        Seconds(0.6);  // the bar arrives and the Build buttons come back
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, SlotMovesTest,
                         ::testing::Values(SlotCase{"MiddleBought", {1}, {{0, -1, 1}}},
                                           SlotCase{"FirstThenSecond", {0, 1}, {{-1, 0, 1}, {-1, -1, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorBuildTest, AGroupOfOneRefreshesToTheNextGroupWithStaggeredScaleIns) {
    OpenOwnChapter({1, 1, 1, 1}, {{0}, {1, 2, 3}}, 10);
    Tap(Cell(0)->btnBuild->gameObject());
    ASSERT_TRUE(engine::Runtime::StepUntil([this] { return Cell(0)->objectIndex == 1; }, 600));
    EXPECT_TRUE(Cell(2)->gameObject()->activeSelf());
    auto scale = [this](size_t i) { return Cell(i)->transform()->localScale().x; };
    EXPECT_LT(scale(0), 0.2f);
    // Cell i is fully in after i x 0.1 + 0.5 s, not before.
    Seconds(0.52);
    EXPECT_FLOAT_EQ(scale(0), 1.f);
    EXPECT_NE(scale(1), 1.f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(scale(1), 1.f);
    EXPECT_NE(scale(2), 1.f);
    Seconds(0.1);
    EXPECT_FLOAT_EQ(scale(2), 1.f);
    EXPECT_FLOAT_EQ(CellY(1), SlotY(1));
    EXPECT_FLOAT_EQ(CellY(2), SlotY(2));
}

TEST_F(DecorBuildTest, AChapterWithNothingBuiltSetsTheBarToZeroAtOnceAndTheCloseButtonIsUsable) {
    Launch();
    SetStars(0);
    OpenLobby();
    OpenDecor();
    Tap(Panel()->btnBuild->gameObject());
    EXPECT_TRUE(Build()->IsShow());
    EXPECT_FLOAT_EQ(Build()->imgProgressFill->fillAmount, 0.f);
    EXPECT_TRUE(Build()->btnClose->interactable()) << "no bar to wait for";
    EXPECT_EQ(Build()->txtProgress->text, "0/7");
    Tap(Build()->btnClose->gameObject());
    EXPECT_FALSE(Build()->IsShow());
}

TEST_F(DecorBuildTest, AnOpenRewardStripStaysOpenWhenThePanelReopensAndABuildTapClosesIt) {
    OpenBuildPanel(5);
    ChapterPreviewReward* strip = Build()->chapterPreviewReward.get();
    Tap(Build()->btnPreviewReward->gameObject());
    ASSERT_TRUE(strip->IsOpen());
    EXPECT_TRUE(strip->arrItems[0]->gameObject()->activeSelf()) << "the chapter's frame";
    EXPECT_FALSE(strip->arrItems[1]->gameObject()->activeSelf());
    Tap(Build()->btnPreviewReward->gameObject());
    EXPECT_FALSE(strip->IsOpen()) << "the same button closes it";
    Tap(Build()->btnPreviewReward->gameObject());
    ASSERT_TRUE(strip->IsOpen());
    // Closed by hiding the panel without its close button, then opened again from the mode.
    Build()->Show(false, false);
    Tap(Panel()->btnBuild->gameObject());
    Seconds(1);
    EXPECT_TRUE(strip->IsOpen());
    Tap(Cell(0)->btnBuild->gameObject());
    EXPECT_FALSE(strip->IsOpen());
}

TEST_F(DecorBuildTest, TheCloseButtonClosesTheRewardStripWithThePanel) {
    OpenBuildPanel(0);
    Tap(Build()->btnPreviewReward->gameObject());
    ASSERT_TRUE(Build()->chapterPreviewReward->IsOpen());
    Tap(Build()->btnClose->gameObject());
    EXPECT_FALSE(Build()->IsShow());
    EXPECT_FALSE(Build()->chapterPreviewReward->IsOpen());
}

}  // namespace

namespace {

TEST_F(DecorBuildTest, PlayAfterAReturnFromAGameLeavesTheListWithoutItsFirstReturnHand) {
    OpenBuildPanel(2);
    PlayerDataManager::Instance->SetIsFirstBack();
    Game()->isFirstBack = false;
    Tap(Cell(0)->btnBuild->gameObject());
    ASSERT_TRUE(Manager()->UiNotEnoughStars->IsShow());
    Tap(Manager()->UiNotEnoughStars->btnPlay->gameObject());
    Seconds(1);
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::LIST_LEVEL);
    EXPECT_FALSE(Game()->isFirstBack);
}

TEST_F(DecorBuildTest, NoThanksOnlyClosesThePopup) {
    OpenBuildPanel(2);
    Tap(Cell(0)->btnBuild->gameObject());
    Tap(Manager()->UiNotEnoughStars->btnNoThanks->gameObject());
    Seconds(0.5);
    EXPECT_FALSE(Manager()->UiNotEnoughStars->IsShow());
    EXPECT_EQ(Bar()->currentMenu, TypeMenu::HOME_DECOR);
    EXPECT_FALSE(Build()->IsShow());
    EXPECT_EQ(Stars(), 2);
}

}  // namespace

namespace {

// A three-star build stopped some time after the tap, by leaving the mode (the routine ends there and
// then) or by the app stopping (what it left pending is settled at the next start). A stop before the
// price is paid in full gives the stars back and counts nothing; a stop after it builds the object,
// so the spent total, the one "spend" event and the room agree.
struct StopCase {
    const char* name;
    double seconds;  // from the tap to the stop
    bool restart;    // the app stops (else the player leaves the mode)
    bool built;
};

class BuildStoppedTest : public DecorBuildTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(BuildStoppedTest, APaidBuildIsFinishedAndAnUnpaidOneGivesItsStarsBack) {
    const StopCase& c = GetParam();
    OpenBuildPanel(3);
    ItemDecorBuild* cell = Cell(0);
    ASSERT_EQ(cell->objectIndex, 0);
    Tap(cell->btnBuild->gameObject());
    Seconds(c.seconds);
    if (c.restart) {
        core::PendingGrants::SettleAll();  // what the next start does with what was left
        cell->StopAllRoutines();           // and nothing of the stopped run goes on
    } else {
        Bar()->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
    }
    Seconds(3);
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    EXPECT_FALSE(core::PendingGrants::Has(cell->GrantId()));
    EXPECT_EQ(LobbyDecorDataManager::IsObjectUnlocked(0, 0), c.built);
    EXPECT_EQ(Stars(), c.built ? 0 : 3);
    EXPECT_EQ(data->GetTotalStampSpend(), c.built ? 3 : 0);
    EXPECT_EQ(back.analytics->Events("spend").size(), c.built ? 1u : 0u);
    // The mode opened again shows the room and the panel as the books say.
    if (c.restart) Bar()->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
    Seconds(1);
    OpenDecor();
    EXPECT_EQ(Manager()->Chapter()->GetObject(0)->gameObject()->activeSelf(), c.built);
    Tap(Panel()->btnBuild->gameObject());
    Seconds(1);
    ASSERT_TRUE(Build()->IsShow());
    EXPECT_EQ(Build()->txtProgress->text, c.built ? "1/7" : "0/7");
    EXPECT_EQ(Cell(0)->objectIndex, c.built ? 1 : 0);
    EXPECT_EQ(Stars(), c.built ? 0 : 3);
}

INSTANTIATE_TEST_SUITE_P(Stops, BuildStoppedTest,
                         ::testing::Values(StopCase{"RestartAfterTheFirstStar", 0.2, true, false},
                                           StopCase{"RestartAfterTheLastStarBeforeItCounts", 0.35, true,
                                                    false},
                                           StopCase{"RestartWhileTheObjectWaits", 0.8, true, true},
                                           StopCase{"LeavingWhileTheObjectWaits", 0.8, false, true},
                                           StopCase{"RestartJustBeforeTheFlag", 1.4, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
