// The merge mini-game's two popups and the announcement popups, on the real master scene with a
// stand-in scene for the merge game: the unlock for stars (the price from remote configuration, the
// stamp shop when short), the try after a rewarded video, and the one-button closes.
#include "LobbyPopupFixture.h"
#include "engine/prefs/Prefs.h"
#include "lobby/navigation/NavigationBar.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/shop/PopupShopStamp.h"

namespace {

// Drives the popups by real taps on their buttons and checks what each tap costs and starts:
// stars, the running total of stamps spent, analytics events, the shop, video requests and the
// loaded game scene. This base class opens the unlock popup and tells whether the merge game is
// running or still locked; the parameterised classes add their tables of cases. A test launches
// first, since the launch fixes the remote configuration and clears the recorded events, then sets
// the stars, opens a popup and taps. Refusals are checked as closely as successes, so nothing may
// be spent by accident.
class TryModeUnlockTest : public LobbyPopupTest {
protected:
    // Opens the popup as the merge game's tile does.
    UIPopUpTryModeUnlock* Open() {
        UIPopUpTryModeUnlock* popup = Ui()->UiPopUpTryModeUnlock.get();
        popup->Show(true, true);
        popup->Init();
        // Tap aims at the button's centre on screen, so the pop-in has to be over before a test
        // presses anything.
        Seconds(0.3);  // popped in
        return popup;
    }
    // Settle comes first so that a load in progress can finish; if it fails, the rest is not
    // looked at. The merge scene must be the only game loaded.
    bool MergeGameRunning() {
        return Settle() && LoadedGames() == std::vector<int>{kMergeGame} &&
               Game()->CurrentMinigamePlaying == LEVEL_NAME::LVL_BRAINROT_MERGE;
    }
    // GetUnlockLvl answers true while the game is still locked, the opposite of what its name
    // suggests, so the value is passed on without a negation.
    bool MergeGameLocked() const { return Data()->GetUnlockLvl(LEVEL_NAME::LVL_BRAINROT_MERGE); }
};

struct UnlockCase {
    const char* name;
    // Kept as text because remote values arrive as text; this lets a case pass something that is
    // not a number.
    const char* remotePrice;  // null: not configured
    int stars;
    const char* label;
    int price;  // what the unlock takes
    bool unlocks;
};
class UnlockForStarsTest : public TryModeUnlockTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockForStarsTest, TheUnlockTakesThePriceOrSendsThePlayerToTheStampShop) {
    const UnlockCase& c = GetParam();
    platform::ConfigValues remote;
    if (c.remotePrice) remote.emplace("config_number_stamp_unlock_brainrot", c.remotePrice);
    Launch(remote);
    Data()->SetStar(c.stars, false);
    // A total that is not zero tells adding from overwriting: a price of 10 must give 17, not 10.
    Data()->SetTotalStampSpend(7);  // an earlier purchase
    UIPopUpTryModeUnlock* popup = Open();
    EXPECT_EQ(popup->txtUnlockStamp->text, c.label);
    EXPECT_EQ(popup->numStampPay, c.price);

    Tap(popup->btnUnlockStamp.get());
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "closed without animation either way";
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(Ui()->PopupShopStamp->IsShow(), !c.unlocks);
    if (!c.unlocks) {
        // Gives a late spend, unlock or scene load time to happen, so the checks below would catch
        // it.
        Seconds(1);
        EXPECT_EQ(Data()->GetStar(), c.stars) << "nothing spent";
        EXPECT_EQ(Data()->GetTotalStampSpend(), 7);
        EXPECT_TRUE(Events("spend").empty());
        EXPECT_TRUE(MergeGameLocked());
        EXPECT_TRUE(LoadedGames().empty());
        return;
    }
    EXPECT_EQ(Data()->GetStar(), c.stars - c.price) << "taken at once, without the counting animation";
    EXPECT_EQ(Data()->GetTotalStampSpend(), 7 + c.price);
    const auto spend = Events("spend");
    // A free unlock is reported as well: with a price of 0 there is still one event, with volume 0
    // and a total of 7.
    ASSERT_EQ(spend.size(), 1u);
    EXPECT_EQ(TextParameter(spend[0], "currency"), "stamp");
    EXPECT_EQ(IntParameter(spend[0], "volume"), c.price);
    EXPECT_EQ(TextParameter(spend[0], "position"), "unlock_brainrot_merge");
    EXPECT_EQ(IntParameter(spend[0], "total"), 7 + c.price);
    EXPECT_EQ(EventCount("event_brain_merge_unlock_by_stamp"), 1);
    EXPECT_FALSE(MergeGameLocked()) << "unlocked for good";
    EXPECT_TRUE(MergeGameRunning());
    EXPECT_EQ(Game()->typeLevelPlay, TypeLevelPlay::NORMAL);
    EXPECT_FALSE(Ui()->NavigationBar->gameObject()->activeSelf()) << "the lobby's bar makes way for the game";
    EXPECT_FALSE(Ui()->PopupShopStamp->IsShow());
}
// The edge lies between 9 and 10 stars at the default price of 10. A configured 25 takes 40 stars
// down to 15, -5 is raised to 0 and leaves the 3 stars alone, and the unreadable text falls back
// to 10, so 9 stars are again one short.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnlockForStarsTest,
    ::testing::Values(UnlockCase{"OneStarShort", nullptr, 9, "x10", 10, false},
                      UnlockCase{"ExactlyThePrice", nullptr, 10, "x10", 10, true},
                      UnlockCase{"MoreThanThePrice", "25", 40, "x25", 25, true},
                      UnlockCase{"FreeByRemote", "0", 0, "x0", 0, true},
                      // A negative price would pay the player for unlocking: it counts as free.
                      UnlockCase{"NegativeRemoteIsFree", "-5", 3, "x0", 0, true},
                      UnlockCase{"UnreadableRemoteKeepsTheDefault", "ten", 9, "x10", 10, false}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

// The table above shows that the price becomes 0; this test checks that the raw value is also
// named in the log.
TEST_F(TryModeUnlockTest, ANegativeRemotePriceIsReported) {
    Launch({{"config_number_stamp_unlock_brainrot", "-5"}});
    Open();
    EXPECT_TRUE(Logged("remote price -5 is negative"));
}

struct TryCase {
    const char* name;
    bool watchedToTheEnd;
};
class TryByVideoTest : public TryModeUnlockTest, public ::testing::WithParamInterface<TryCase> {};

TEST_P(TryByVideoTest, OnlyAPaidVideoStartsTheGameAndItStaysLocked) {
    const TryCase& c = GetParam();
    Launch();
    // Enough for the default price of 10, so stars that stay at 50 show that the try did not
    // charge, and not that the player could not pay.
    Data()->SetStar(50, false);
    UIPopUpTryModeUnlock* popup = Open();
    Tap(popup->btnTryVideo.get());
    EXPECT_EQ(RewardRequests("video_try_merge_brainrot"), 1);
    EXPECT_EQ(Clicks(), 1);
    // The full watch steps 6 s, past the 5 s after which the simulated video pays; the early close
    // comes after 2 s, so no reward is due.
    WatchVideo(c.watchedToTheEnd);
    Frames(2);

    // A video closed early leaves the popup open, so the player can try again or choose another
    // button.
    EXPECT_EQ(popup->IsShow(), !c.watchedToTheEnd);
    EXPECT_EQ(EventCount("event_brain_merge_try_by_video"), c.watchedToTheEnd ? 1 : 0);
    if (c.watchedToTheEnd)
        EXPECT_TRUE(MergeGameRunning());
    else
        EXPECT_TRUE(LoadedGames().empty() && !Game()->IsLevelLoading());
    EXPECT_TRUE(MergeGameLocked()) << "a try never unlocks";
    EXPECT_EQ(Data()->GetStar(), 50);
    EXPECT_TRUE(Events("spend").empty());
}
INSTANTIATE_TEST_SUITE_P(Cases, TryByVideoTest,
                         ::testing::Values(TryCase{"Watched", true}, TryCase{"ClosedEarly", false}),
                         [](const ::testing::TestParamInfo<TryCase>& info) {
                             // GoogleTest builds the test name from this string, so each case name
                             // must be unique and hold only letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(TryModeUnlockTest, NoThanksClosesAndChangesNothing) {
    Launch();
    Data()->SetStar(50, false);
    UIPopUpTryModeUnlock* popup = Open();
    Tap(popup->btnNoThanks.get());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Clicks(), 1);
    // The popup is already gone at this point; the wait is for effects that might follow the
    // closing, such as a load or a spend.
    Seconds(1);
    EXPECT_EQ(Data()->GetStar(), 50);
    EXPECT_TRUE(MergeGameLocked());
    EXPECT_TRUE(LoadedGames().empty());
    EXPECT_EQ(TalmorAdManager::CountOf("ShowAdsReward"), 0);
}

// Opened by a stray caller in a build without the merge game: neither button spends stars or a video.
TEST_F(TryModeUnlockTest, WithoutTheMergeGameNothingIsSpent) {
    // The launch still waits for a rewarded video to be ready, so the missing request below is a
    // refusal and not a lack of ads. The 50 stars rule out a lack of stars in the same way.
    Launch({}, false);
    Data()->SetStar(50, false);
    UIPopUpTryModeUnlock* popup = Open();
    Tap(popup->btnTryVideo.get());
    EXPECT_EQ(TalmorAdManager::CountOf("ShowAdsReward"), 0);
    // Tap requires its button to be visible, so this second press also shows that the refused
    // video left the popup open.
    Tap(popup->btnUnlockStamp.get());
    Seconds(1);
    EXPECT_EQ(Data()->GetStar(), 50);
    EXPECT_EQ(Data()->GetTotalStampSpend(), 0);
    EXPECT_TRUE(Events("spend").empty());
    EXPECT_TRUE(MergeGameLocked());
    EXPECT_TRUE(Logged("the merge game is not in this build"));
    // A refused press still makes its click, one for each of the two buttons.
    EXPECT_EQ(Clicks(), 2);
}

struct TryModeCase {
    const char* name;
    bool play;
    // Each button has its own analytics event, and exactly one is expected after the tap.
    const char* event;
};
class TryModeButtonsTest : public LobbyPopupTest, public ::testing::WithParamInterface<TryModeCase> {};

TEST_P(TryModeButtonsTest, PlayStartsTheGameAndBothClose) {
    const TryModeCase& c = GetParam();
    Launch();
    UIPopUpTryMode* popup = Ui()->UiPopUpTryMode.get();
    popup->Show(true, true);
    Seconds(0.3);
    Tap(c.play ? popup->btnPlay.get() : popup->btnNoThanks.get());
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(EventCount(c.event), 1);
    // Waits until loading is over, so an empty list for the second button means that no game was
    // started, and not that one is still on its way.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadedGames(), c.play ? std::vector<int>{kMergeGame} : std::vector<int>{});
    EXPECT_TRUE(Data()->GetUnlockLvl(LEVEL_NAME::LVL_BRAINROT_MERGE)) << "trying is not unlocking";
}
INSTANTIATE_TEST_SUITE_P(Cases, TryModeButtonsTest,
                         ::testing::Values(TryModeCase{"Play", true, "event_brain_merge_play_try"},
                                           TryModeCase{"NoThanks", false, "event_brain_merge_no_thanks"}),
                         [](const ::testing::TestParamInfo<TryModeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LobbyPopupTest, BothAnnouncementsCloseAtOnceOnConfirmWithOneClick) {
    Launch({}, false);
    // Both announcements are separate objects of the same popup class, so one loop covers them and
    // the object's name in the messages tells which one failed.
    for (UiPopupNewMode* popup : {Ui()->UiPopupNewMode.get(), Ui()->UiPopupNewChapter.get()}) {
        // Clicks counts everything recorded so far; without this the second popup would find two
        // clicks.
        engine::Audio::ClearRecorded();
        popup->Show(true, true);
        Seconds(0.3);
        Tap(popup->btnConfirm.get());
        EXPECT_FALSE(popup->IsShow()) << popup->gameObject()->name;
        EXPECT_FALSE(popup->gameObject()->activeSelf())
            << popup->gameObject()->name << " closes without animation";
        EXPECT_EQ(Clicks(), 1) << popup->gameObject()->name;
    }
}

}  // namespace
