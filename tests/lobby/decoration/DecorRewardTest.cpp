// Finishing a chapter: the next chapter opens at once, the gift is prepared (its avatars and frames
// given) as the last object appears and opens when the build panel's bar fills, a tap sends the
// rewards to the top bar's avatar, fireworks play for 4 s, and the new-chapter screen leads on.
#include <algorithm>

#include "lobby/decoration/ChapterPreviewReward.h"
#include "lobby/decoration/DecorFixture.h"
#include "lobby/decoration/ItemDecorBuild.h"
#include "lobby/decoration/ItemPreviewReward.h"
#include "lobby/decoration/UiDecorBuild.h"
#include "lobby/decoration/UiOpenChapterReward.h"
#include "lobby/decoration/UiPopupChapterReward.h"
#include "lobby/decoration/UiUnlockNewChapter.h"
#include "services/ads/TalmorAdManager.h"

namespace {
using LobbyDecoration::TypeReward;

// Counts over the whole recording, not since the last call, so a test takes the count first and
// compares with that count plus one. Only STARTED events with exactly this clip name are counted.
int SoundsPlayed(const std::string& clip) {
    int count = 0;
    for (const auto& event : engine::Audio::Recorded().events)
        if (event.kind == engine::AudioEventKind::STARTED && event.clip == clip) ++count;
    return count;
}

// The getters hand out plain pointers into the manager, which keeps ownership. They look the
// screen up anew at each call, so they need a launched game.
class DecorRewardTest : public DecorTest {
protected:
    UiDecorBuild* Build() const { return Manager()->UiDecorBuild.get(); }
    UiOpenChapterReward* Gift() const { return Manager()->UiOpenChapterReward.get(); }
    UiUnlockNewChapter* NewChapter() const { return Manager()->UiUnlockNewChapter.get(); }
    PlayerDataManager* Data() const { return PlayerDataManager::Instance.get(); }
    // Stops at the first frame where the condition holds, or gives back false when the frames run
    // out, so callers wrap it in ASSERT_TRUE. At 60 frames a second the default of 900 is 15 s.
    static bool Until(const std::function<bool()>& condition, int frames = 900) {
        return engine::Runtime::StepUntil(condition, frames);
    }
    // Opens the build panel and buys the one cell left (cell 0 unless said).
    void BuyLast(size_t cell = 0) {
        Tap(Panel()->btnBuild->gameObject());
        Seconds(1);
        // A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(Build()->IsShow());
        // The tap merely starts the purchase. The unlock flag and the gift come frames later, so
        // callers wait for them with Until.
        Tap(Build()->arrItems[cell]->btnBuild->gameObject());
    }
    // From the tap on the gift to the end of the fireworks.
    void TapGiftAndWatch() {
        // The button takes no taps before its prompt is up, so an earlier tap would be lost.
        ASSERT_TRUE(Until([this] { return Gift()->objectTapToReceive->activeSelf(); }));
        Tap(Gift()->btnTapToReceive->gameObject());
        // The gift closes 1.2 s after the tap and the fireworks start with that, so 1.3 s is just
        // past both.
        Seconds(1.3);
        EXPECT_FALSE(Gift()->IsShow());
        EXPECT_TRUE(Manager()->fxFireworks->isPlaying());
        // 1.3 + 4 = 5.3 s after the tap, while the fireworks end at about 1.2 + 4 = 5.2 s.
        Seconds(4);
        EXPECT_FALSE(Manager()->fxFireworks->isEmitting());
    }
    // Two one-object chapters of the test's own, chapter `finishing` about to be finished.
    void TwoChapters(int finishing, std::vector<InfoChapterReward> rewards) {
        // Each chapter has a single object, number 0, which costs one star, so one purchase
        // finishes the chapter.
        auto first = MakeChapter(0, {1}, {{0}});
        auto second = MakeChapter(1, {1}, {{0}});
        (finishing == 0 ? first : second)->arrRewards = std::move(rewards);
        UseChapters({first, second});
        // Finishing the second chapter needs the state a player would have on reaching it: the
        // first one's object bought, chapter 1 open and current. For the first chapter the fresh
        // state already fits.
        if (finishing == 1) {
            LobbyDecorDataManager::SetObjectUnlocked(0, 0);
            LobbyDecorDataManager::SetChapterUnlocked(1);
            LobbyDecorDataManager::SetCurrentChapter(1);
        }
    }
};

// The authored first chapter: its last object, the gift with the chapter's frame, the fireworks, the
// new-chapter screen and Continue into chapter 1, each on its timing.
TEST_F(DecorRewardTest, TheLastObjectOfChapterZeroLeadsThroughTheGiftAndFireworksToChapterOne) {
    // Objects 0 to 5 of seven are owned before the launch, which leaves only object 6 to buy.
    for (int id = 0; id < 6; ++id) LobbyDecorDataManager::SetObjectUnlocked(0, id);
    Launch();
    SetStars(20);
    OpenLobby();
    OpenDecor();
    BuyLast(1);  // object 6 sits in cell 1 of the last group
    // Polls frame by frame, so the two checks that follow run on the very frame the flag appears.
    // The next chapter must be opened together with the flag, not when the gift is shown.
    ASSERT_TRUE(Until([] { return LobbyDecorDataManager::IsObjectUnlocked(0, 6); }));
    EXPECT_TRUE(LobbyDecorDataManager::IsChapterUnlocked(1)) << "the next chapter opens with the flag";
    EXPECT_EQ(LobbyDecorDataManager::GetCurrentChapter(), 1);
    // Still unowned here, which proves that the grant below comes from the preparation and not
    // from the starting state.
    EXPECT_FALSE(Data()->IsFramesUnlocked(1));
    Seconds(0.3);
    EXPECT_TRUE(Data()->IsFramesUnlocked(1)) << "prepared 0.25 s after the flag";
    EXPECT_FALSE(Gift()->IsShow()) << "prepared, not shown";
    // The avatar button is locked from the preparation until the fireworks are over, because the
    // rewards fly to it in between.
    EXPECT_FALSE(Ui()->UiTop->btnAvatar->interactable());
    // The new-chapter screen already knows its chapter, long before it is shown.
    EXPECT_EQ(NewChapter()->chapterIndex, 1);

    ASSERT_TRUE(Until([this] { return Gift()->IsShow(); }, 300)) << "the gift opens when the bar fills";
    EXPECT_FALSE(Build()->IsShow());
    EXPECT_EQ(Build()->txtProgress->text, "7/7");
    EXPECT_EQ(Gift()->giftSkeletonGraphic->state()->GetCurrent(0)->name(), "idle");
    // The times from here add up from the moment the gift shows: the opening animation has to have
    // begun by 1.55 s.
    Seconds(1.55);
    EXPECT_EQ(Gift()->giftSkeletonGraphic->state()->GetCurrent(0)->name(), "open");
    // Taken after the animation has switched to "open" but before its sound is due, so the sound
    // must fall into the next 0.6 s.
    const int giftSounds = SoundsPlayed("sfx_story_open_gift");
    Seconds(0.6);
    EXPECT_EQ(SoundsPlayed("sfx_story_open_gift"), giftSounds + 1) << "0.58 s into the opening";
    // At 1.55 + 0.6 = 2.15 s the sound has played and the cell is still hidden. The next 0.25 s,
    // up to 2.4 s, have to bring it out.
    EXPECT_FALSE(Gift()->arrItems[0]->gameObject()->activeSelf());
    Seconds(0.25);
    EXPECT_TRUE(Gift()->arrItems[0]->gameObject()->activeSelf()) << "the frame pops out at 0.78 s";
    EXPECT_FALSE(Gift()->arrItems[1]->gameObject()->activeSelf()) << "a cell without a reward stays hidden";
    EXPECT_TRUE(Gift()->fxOpen->activeSelf());
    EXPECT_TRUE(Gift()->arrItems[0]->imgIconFrame->gameObject()->activeSelf());
    // Closed to taps while the cells come out, so the rewards cannot be sent off before they are
    // seen.
    EXPECT_FALSE(Gift()->btnTapToReceive->interactable());
    // 2.4 + 1.5 = 3.9 s is just short of the prompt and 4.05 s just past it, so the pair of checks
    // pins its time to within 0.15 s.
    Seconds(1.5);
    EXPECT_FALSE(Gift()->objectTapToReceive->activeSelf());
    Seconds(0.15);
    EXPECT_TRUE(Gift()->objectTapToReceive->activeSelf()) << "the prompt 1.7 s after the cells";
    EXPECT_TRUE(Gift()->btnTapToReceive->interactable());

    const int pops = SoundsPlayed("sfx_stamp_acquired");
    // Clears what launch and lobby may have recorded, so the count at the end covers only the
    // calls from this tap on.
    TalmorAdManager::ClearRecorded();
    Tap(Gift()->btnTapToReceive->gameObject());
    Seconds(0.6);
    EXPECT_EQ(SoundsPlayed("sfx_stamp_acquired"), pops + 1) << "the cell reaches the avatar, which pops";
    // The cell has shrunk to nothing on arrival, yet the gift itself stays up for another half
    // second or so.
    EXPECT_FLOAT_EQ(Gift()->arrItems[0]->transform()->localScale().x, 0.f);
    EXPECT_TRUE(Gift()->IsShow());
    // 0.6 + 0.65 = 1.25 s after the tap, just past the closing at 1.2 s.
    Seconds(0.65);
    EXPECT_FALSE(Gift()->IsShow()) << "closed 1.2 s after the tap";
    EXPECT_TRUE(Manager()->fxFireworks->isPlaying());
    EXPECT_FALSE(Bar()->objectNavBar->activeSelf());
    // 1.25 + 3.9 = 5.15 s after the tap, just before the fireworks' end at about 5.2 s. The 0.2 s
    // further on make 5.35 s, just after it.
    Seconds(3.9);
    EXPECT_TRUE(Manager()->fxFireworks->isEmitting());
    EXPECT_FALSE(NewChapter()->IsShow());
    Seconds(0.2);
    EXPECT_FALSE(Manager()->fxFireworks->isEmitting()) << "4 s of fireworks";
    EXPECT_TRUE(Ui()->UiTop->btnAvatar->interactable());
    ASSERT_TRUE(NewChapter()->IsShow());
    // The navigation bar stays hidden under the new-chapter screen and returns only once the
    // player has continued.
    EXPECT_FALSE(Bar()->objectNavBar->activeSelf());

    Seconds(1);
    Tap(NewChapter()->btnConfirm->gameObject());
    Seconds(2.5);
    EXPECT_EQ(ShownChapter(), 1);
    EXPECT_TRUE(Bar()->objectNavBar->activeSelf());
    EXPECT_TRUE(Panel()->btnBuild->gameObject()->activeInHierarchy());
    // Compared as a whole record, so both the call and its placement name must match, and a second
    // offer would fail the test as much as none.
    const AdCallRecord offer{"ShowInterstitialInGameFruit", "inter_show_new_chap_decor"};
    EXPECT_EQ(std::count(TalmorAdManager::recordedCalls.begin(), TalmorAdManager::recordedCalls.end(), offer),
              1);
}

// How the end of a chapter goes with other rewards, gift cells and places in the chapter list.
struct CompletionCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    int finishing;  // which of the two chapters
    std::vector<InfoChapterReward> rewards;
    int giftCells;             // cells the gift keeps
    std::vector<bool> shown;   // per gift cell once open
    std::vector<int> avatars;  // owned afterwards
    std::vector<int> frames;   // owned afterwards
    // True where a chapter follows the finished one. After the last chapter the player goes
    // straight back to the mode.
    bool newChapterScreen;
};

// DecorRewardTest already brings the gtest base class, so only the parameter interface is added.
// TestWithParam would bring that base in a second time.
class CompletionTest : public DecorRewardTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionTest, TheGiftShowsAndGrantsWhatItsCellsHoldThenTheModeOrTheNextChapterFollows) {
    const CompletionCase& c = GetParam();
    Launch();
    TwoChapters(c.finishing, c.rewards);
    // Cuts the gift's cells before the purchase, as the preparation goes by the cells it finds.
    // The number should not exceed the cells the gift has, since growing the list would add empty
    // entries.
    Gift()->arrItems.resize(static_cast<size_t>(c.giftCells));
    SetStars(5);
    OpenLobby();
    OpenDecor();
    ASSERT_EQ(ShownChapter(), c.finishing);
    BuyLast();
    // The prompt comes after the cells have popped out, so from here on a hidden cell is one
    // without a prize and not one still waiting.
    ASSERT_TRUE(Until([this] { return Gift()->objectTapToReceive->activeSelf(); }));
    // Runs over the expected list, so `shown` may not be longer than giftCells.
    for (size_t i = 0; i < c.shown.size(); ++i)
        EXPECT_EQ(Gift()->arrItems[i]->gameObject()->activeSelf(), c.shown[i]) << "cell " << i;
    for (int id : c.avatars) EXPECT_TRUE(Data()->IsAvatarUnlocked(id)) << "avatar " << id;
    for (int id : c.frames) EXPECT_TRUE(Data()->IsFramesUnlocked(id)) << "frame " << id;
    // Five stars less one for the object leaves 4. Had the gift paid out kStars, the balance would
    // be higher.
    EXPECT_EQ(Data()->GetStar(), 4) << "a STAR reward is not the gift's to give";
    // The prompt is already up, so the helper's own wait ends at once.
    TapGiftAndWatch();
    EXPECT_EQ(NewChapter()->IsShow(), c.newChapterScreen);
    EXPECT_EQ(Bar()->objectNavBar->activeSelf(), !c.newChapterScreen) << "the mode is the player's again";
    EXPECT_TRUE(Ui()->UiTop->btnAvatar->interactable());
}

// The second value is the id that the ownership checks ask for: avatar 8 here, frame 1 in kFrame1.
const InfoChapterReward kAvatar8{TypeReward::AVATAR, 8, 1};
const InfoChapterReward kAvatar9{TypeReward::AVATAR, 9, 1};
const InfoChapterReward kFrame1{TypeReward::FRAME, 1, 1};
const InfoChapterReward kStars{TypeReward::STAR, 0, 5};

// Rewards go to cells by position. In StarReward the stars take cell 0, which stays hidden, and
// the avatar appears in cell 1 without moving up. In ThreeRewardsTwoCells avatar 9 would need a
// third cell.
INSTANTIATE_TEST_SUITE_P(
    Chapters, CompletionTest,
    ::testing::Values(
        CompletionCase{"LastChapter", 1, {kAvatar8}, 3, {true, false, false}, {8}, {}, false},
        CompletionCase{"NoRewards", 0, {}, 3, {false, false, false}, {}, {}, true},
        CompletionCase{
            "ThreeRewardsTwoCells", 0, {kAvatar8, kFrame1, kAvatar9}, 2, {true, true}, {8}, {1}, true},
        CompletionCase{"StarReward", 0, {kStars, kAvatar8}, 3, {false, true, false}, {8}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases above list only what is owned afterwards, so that avatar 9 is not given has to be
// checked here.
TEST_F(DecorRewardTest, ThreeRewardsAndTwoCellsLeaveTheThirdUngiven) {
    Launch();
    TwoChapters(0, {kAvatar8, kFrame1, kAvatar9});
    Gift()->arrItems.resize(2);
    SetStars(5);
    OpenLobby();
    OpenDecor();
    BuyLast();
    // The grant comes before the gift shows, so by now avatar 9 would be owned if it were to be
    // given.
    ASSERT_TRUE(Until([this] { return Gift()->IsShow(); }));
    EXPECT_FALSE(Data()->IsAvatarUnlocked(9));
}

// The run closed right after the last object's flag: the rewards come with the next opening of the
// mode, silently, and the gift is not shown.
TEST_F(DecorRewardTest, ClosedRightAfterTheLastFlagTheRewardsAreOwnedAtTheNextOpening) {
    // Writes the saved state directly, with no purchase in this run, so nothing but the opening of
    // the mode can trigger the grant.
    for (int id = 0; id < 7; ++id) LobbyDecorDataManager::SetObjectUnlocked(0, id);
    LobbyDecorDataManager::SetChapterUnlocked(1);
    LobbyDecorDataManager::SetCurrentChapter(1);
    Launch();
    OpenLobby();
    // Launch and lobby alone give nothing. The missed rewards are caught up only on entering the
    // mode.
    EXPECT_FALSE(PlayerDataManager::Instance->IsFramesUnlocked(1));
    OpenDecor();
    EXPECT_TRUE(PlayerDataManager::Instance->IsFramesUnlocked(1));
    EXPECT_EQ(ShownChapter(), 1);
    // Longer than the 5 s within which the gift has to open after a real purchase, so a late one
    // would be noticed.
    Seconds(6);
    EXPECT_FALSE(Gift()->IsShow());
    EXPECT_FALSE(NewChapter()->IsShow());
    EXPECT_TRUE(Ui()->UiTop->btnAvatar->interactable());
}

TEST_F(DecorRewardTest, LeavingTheModeDuringTheFireworksStopsThemAndGivesBackTheAvatarButton) {
    Launch();
    TwoChapters(0, {kAvatar8});
    SetStars(5);
    OpenLobby();
    OpenDecor();
    BuyLast();
    ASSERT_TRUE(Until([this] { return Gift()->objectTapToReceive->activeSelf(); }));
    Tap(Gift()->btnTapToReceive->gameObject());
    // 0.3 s into the fireworks, which leaves more than 3 s of them to cut short.
    Seconds(1.5);
    ASSERT_TRUE(Manager()->fxFireworks->isPlaying());
    // Called directly because the navigation bar is hidden during the fireworks and could not be
    // tapped.
    Bar()->OnClickBtnNavBar(TypeMenu::LIST_LEVEL);
    // Two frames are far too few for the 4 s to run out, so the stop must come from leaving the
    // mode.
    Frames(2);
    EXPECT_FALSE(Manager()->fxFireworks->isEmitting());
    EXPECT_TRUE(Ui()->UiTop->btnAvatar->interactable());
}

TEST_F(DecorRewardTest, ThePreviewCellsShowAvatarsAndFramesAndHideOtherKinds) {
    Launch();
    ChapterPreviewReward* strip = Build()->chapterPreviewReward.get();
    // The STAR reward sits in the middle on purpose: its cell is hidden but keeps its place, and
    // the avatar stays in cell 2.
    strip->Open({kFrame1, kStars, kAvatar8});
    EXPECT_TRUE(strip->IsOpen());
    ItemPreviewReward* frame = strip->arrItems[0].get();
    EXPECT_TRUE(frame->gameObject()->activeSelf());
    EXPECT_TRUE(frame->imgIconFrame->gameObject()->activeSelf());
    EXPECT_FALSE(frame->imgIcon->gameObject()->activeSelf());
    EXPECT_FALSE(strip->arrItems[1]->gameObject()->activeSelf()) << "a STAR cell shows no stale prize";
    ItemPreviewReward* avatar = strip->arrItems[2].get();
    EXPECT_TRUE(avatar->imgIcon->gameObject()->activeSelf());
    EXPECT_FALSE(avatar->imgIconFrame->gameObject()->activeSelf());
    EXPECT_EQ(avatar->imgIcon->sprite, avatar->dataAvatars->GetIcon(8));
    EXPECT_EQ(avatar->imgBg->sprite, avatar->dataAvatars->Find(8)->backgroundSprite);
    // Opening again without closing must reset the cells: cell 0 changes from frame to avatar, and
    // cells 1 and 2 lose what the longer list put there.
    strip->Open({kAvatar8});
    EXPECT_TRUE(strip->arrItems[0]->imgIcon->gameObject()->activeSelf());
    EXPECT_FALSE(strip->arrItems[1]->gameObject()->activeSelf());
    EXPECT_FALSE(strip->arrItems[2]->gameObject()->activeSelf());
    strip->Close();
    EXPECT_FALSE(strip->IsOpen());
}

TEST_F(DecorRewardTest, TheRewardPopupGivesItsAvatarAndLeadsToTheNewChapterWhenOneFollows) {
    Launch();
    OpenLobby();
    OpenDecor();
    UiPopupChapterReward* popup = Manager()->UiPopupChapterReward.get();
    ASSERT_NE(popup, nullptr);
    // The order matters: the pass with false leaves the new-chapter screen open, and nothing in
    // the loop closes it, so the pass with true must come first.
    for (bool allUnlocked : {true, false}) {
        SCOPED_TRACE(allUnlocked);
        // Init itself gives the avatar, before the popup is shown or confirmed.
        popup->Init(kAvatar9, allUnlocked);
        EXPECT_TRUE(Data()->IsAvatarUnlocked(9));
        EXPECT_EQ(popup->iconReward->sprite, popup->dataAvatars->GetIcon(9));
        popup->Show(true, false);
        Frames(2);
        Tap(popup->btnConfirm->gameObject());
        Seconds(0.5);
        EXPECT_FALSE(popup->IsShow());
        EXPECT_EQ(NewChapter()->IsShow(), !allUnlocked);
    }
    popup->Init(kFrame1, true);
    EXPECT_FALSE(Data()->IsFramesUnlocked(1)) << "the popup gives avatars only";
}

}  // namespace
