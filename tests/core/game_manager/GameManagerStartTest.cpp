// The game controller's creation and start on the real master scene: the defaults a fresh store gets,
// the engine settings, and the one lobby popup a start may show.
#include <limits>

#include "GameFlowFixture.h"
#include "games/voice/veroza_ruvuvov/VerozaRuvuvovDataManager.h"
#include "lobby/decoration/DecorTutorialManager.h"
#include "lobby/decoration/LobbyDecorDataManager.h"
#include "lobby/player_level/PlayerLevelController.h"
#include "lobby/popups/LobbyPopups.h"
#include "lobby/top_bar/UiTop.h"
#include "platform/device/Device.h"
#include "services/ads/ReruAdsController.h"
#include "ui/lobby_list/ScrollerController.h"

namespace {

// Tests describe a player by writing preferences, analytics state or registered games before
// LaunchMaster(), because the launch is what reads them. The launch then leaves its results in the
// same store, in the engine settings and in the lobby popups, and the assertions look there. A
// seed written after the launch would come too late for the start being observed. Only the audio
// anchor test steps the clock further, since that hand-over is delayed.
class GameManagerStartTest : public GameFlowTest {
protected:
    // Reaches the popups through Ui(), which goes through the controller, so call it only after a
    // successful launch.
    bool AnyLobbyPopupOpen() const {
        return Ui()->UiPopupNewMode->IsShow() || Ui()->UiPopupNewChapter->IsShow() ||
               Ui()->UiPopUpTryMode->IsShow();
    }
};

TEST_F(GameManagerStartTest, AFreshStoreGetsTheDefaultUnlocksAndNoLobbyPopup) {
    ASSERT_NE(LaunchMaster(), nullptr);

    struct Expected {
        const char* key;
        int value;
    };
    for (const Expected& expected :
         {Expected{"_AVATAR_0_UNLOCKED", 1}, Expected{"_CURRENT_AVATAR_EQUIPPED", 0},
          Expected{"_FRAME_0_UNLOCKED", 1}, Expected{"_CURRENT_FRAME_EQUIPPED", 0},
          Expected{"DATA_SKIN_UNLOCK_ORIGINAL", 1}, Expected{"NumberLoginShowAds", 1},
          Expected{"_IS_FIRST_OPEN_GAME", 1}}) {
        EXPECT_TRUE(engine::Prefs::HasKey(expected.key)) << expected.key;
        // The fallback -99 matches no expected value. With a fallback of 0, a row such as
        // _CURRENT_AVATAR_EQUIPPED would also pass when nothing had been stored.
        EXPECT_EQ(engine::Prefs::GetInt(expected.key, -99), expected.value) << expected.key;
    }
    // The fixture holds the wall clock at a set moment, so the whole stamp can be compared
    // exactly.
    EXPECT_EQ(engine::Prefs::GetString("Time_Story_Updated"), "2026-12-14 10:00:00");
    EXPECT_FALSE(AnyLobbyPopupOpen());
    // The popups that did not open leave their one-time flags unspent.
    for (const char* unspent : {"_IS_FIRST_OPEN_TRY_MODE", "_IS_SHOW_POP_UP_MODE_STORY",
                                "DECOR_NEW_VERSION1042", "_IS_SHOW_POP_UP_NEW_STORY1042"})
        EXPECT_FALSE(engine::Prefs::HasKey(unspent)) << unspent;
    EXPECT_TRUE(Game()->isFirstOpenGame);
}

TEST_F(GameManagerStartTest, CreationSetsUpTheEngineTheMachineAndTheRecord) {
    // With every id registered, no absent game can play a part in the comparison of the lobby list
    // further down.
    for (int id = kLevelNameFirst; id <= kLevelNameLast; ++id) RegisterGame(id);  // every game has a scene
    ASSERT_NE(LaunchMaster(), nullptr);
    EXPECT_EQ(engine::Time::targetFrameRate, 60);
    // The two capacities are minimums, so a larger pool passes too; the frame rate and the default
    // ease must match exactly.
    EXPECT_GE(engine::Tweens::TweenCapacity(), 200);
    EXPECT_GE(engine::Tweens::SequenceCapacity(), 125);
    EXPECT_EQ(engine::Tweens::DefaultEase(), engine::Ease::OutQuad);
    ASSERT_TRUE(Game()->GameStateController);
    EXPECT_EQ(Game()->GameStateController->Name(), "Game FSM");
    EXPECT_EQ(Game()->GameStateController->CurrentState(), nullptr);  // nothing registered yet
    ASSERT_TRUE(Game()->dataLevel);
    EXPECT_EQ(Game()->dataLevel->GetLevelConstraint(), Game()->levelConstraint);
    EXPECT_EQ(Game()->CurrentMinigamePlaying, LEVEL_NAME::NONE);
    EXPECT_TRUE(Game()->IsFirstOpenNormalGame);
    EXPECT_EQ(Game()->GetValueLevel(), -1);
    EXPECT_EQ(Game()->PlayerDataManager(), PlayerDataManager::Instance.get());
    EXPECT_TRUE(Game()->playerLevelController->isInit);
    EXPECT_TRUE(Game()->decorTutorialManager->isActionsInitialized);
    EXPECT_TRUE(Ui()->UiTop->isInit);
    // The lobby order of the default remote value (candidate 1) is in place, two tiles a row.
    const auto& candidates = Data()->ListDataConfigChooseMinigames;
    // Fatal on purpose: the next line reads index 1, which must exist.
    ASSERT_GE(candidates.size(), 2u);
    EXPECT_EQ(Data()->DataLevel->ListLevelChoose, candidates[1]->ListLevelChoose);
    // Rows are entries divided by two, rounded up, so 31 rows stand for 61 or 62 entries in
    // candidate 1. Changing that authored list can change this number.
    EXPECT_EQ(Game()->scrollerController->countSize, 31);
}

TEST_F(GameManagerStartTest, EveryStartReadiesHapticsCountsALoginAndAReturningPlayerKeepsTheFirstOpenFlag) {
    engine::Prefs::SetInt("NumberLoginShowAds", 4);
    engine::Prefs::SetString("Time_Story_Updated", "2026-01-01 08:00:00");
    engine::Prefs::SetInt("FirstOpen", 1);
    // Must come before the launch. It clears what an earlier test in the same process may have
    // left, so initialized() turning true below is the work of this start.
    platform::Device::Reset();  // a new launch of the device too
    ASSERT_FALSE(platform::Device::Vibration().initialized());
    ASSERT_NE(LaunchMaster(), nullptr);
    EXPECT_TRUE(platform::Device::Vibration().initialized());
    // The stored 4 goes up by one, just as a fresh store goes from nothing to 1.
    EXPECT_EQ(engine::Prefs::GetInt("NumberLoginShowAds"), 5);
    // The stamp is kept although the fixture's clock shows a later time: a start fills it in only
    // when it is missing.
    EXPECT_EQ(engine::Prefs::GetString("Time_Story_Updated"), "2026-01-01 08:00:00");
    EXPECT_EQ(engine::Prefs::GetInt("_IS_FIRST_OPEN_GAME"), 1);
    // The stored flag is 1 for new and returning players alike, while this in-memory flag is true
    // only in the fresh-store test. The two cannot stand in for each other.
    EXPECT_FALSE(Game()->isFirstOpenGame);
}

TEST_F(GameManagerStartTest, TheLoginCountStopsAtTheLargestNumberInsteadOfWrapping) {
    engine::Prefs::SetInt("NumberLoginShowAds", std::numeric_limits<int>::max());
    ASSERT_NE(LaunchMaster(), nullptr);
    // Adding one to the largest int is signed overflow, which is undefined in C++, so the count
    // has to be held at the limit before the addition.
    EXPECT_EQ(engine::Prefs::GetInt("NumberLoginShowAds"), std::numeric_limits<int>::max());
}

// The try-mode popup announces the merge-brainrot game: only once that game exists, for a player who
// played, while it is locked and the popup was never shown.
struct TryModeCase {
    const char* name;
    // When false, the merge game's scene stays unregistered, which is how the controller sees a
    // game that does not exist.
    bool mergeGameExists;
    bool played;
    bool alreadyShown;
    bool opens;
};
class TryModePopupTest : public GameManagerStartTest, public ::testing::WithParamInterface<TryModeCase> {};

TEST_P(TryModePopupTest, OpensOnlyWhenEverythingHolds) {
    const TryModeCase& c = GetParam();
    if (c.mergeGameExists) RegisterGame(ToInt(LEVEL_NAME::LVL_BRAINROT_MERGE));
    // Two games are enough to count as having played, yet the new-mode popup stays closed, as
    // asserted below; the decoration test opens that one with six games and player level 2.
    if (c.played) engine::Prefs::SetInt("NumberGamesPlayed", 2);
    if (c.alreadyShown) LobbyDecorDataManager::SetOpenPopUpTryMode();
    ASSERT_NE(LaunchMaster(), nullptr);
    EXPECT_EQ(Ui()->UiPopUpTryMode->IsShow(), c.opens);
    // True means the one-time flag is still unspent. It is spent by opening now (Opens) or
    // beforehand (AlreadyShown); in MergeGameAbsent and NeverPlayed both operands are false, so
    // the popup can still be offered later.
    EXPECT_EQ(LobbyDecorDataManager::IsFirstOpenPopUpTryMode(), !c.opens && !c.alreadyShown);
    EXPECT_FALSE(Ui()->UiPopupNewMode->IsShow());
    EXPECT_FALSE(Ui()->UiPopupNewChapter->IsShow());
}
INSTANTIATE_TEST_SUITE_P(Cases, TryModePopupTest,
                         ::testing::Values(TryModeCase{"Opens", true, true, false, true},
                                           TryModeCase{"MergeGameAbsent", false, true, false, false},
                                           TryModeCase{"NeverPlayed", true, false, false, false},
                                           TryModeCase{"AlreadyShown", true, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerStartTest, TheDecorationModeIsAnnouncedOnceToAPlayerWhoPlayedEnough) {
    // Enough played for the mode popup: the decoration mode has its chapters, so it is announced and
    // the flag is spent; the chapter popup waits for the tutorial.
    engine::Prefs::SetInt("NumberGamesPlayed", 6);
    engine::Prefs::SetInt("_PLAYER_LEVEL_CURRENT_LEVEL", 2);
    ASSERT_NE(LaunchMaster(), nullptr);
    EXPECT_TRUE(Ui()->UiPopupNewMode->IsShow());
    EXPECT_FALSE(Ui()->UiPopupNewChapter->IsShow());
    EXPECT_EQ(engine::Prefs::GetInt("_IS_SHOW_POP_UP_MODE_STORY", 0), 1);
    // The key must be missing altogether, not merely 0: a popup that stayed closed may not use up
    // its announcement.
    EXPECT_FALSE(engine::Prefs::HasKey("DECOR_NEW_VERSION1042"));
}

TEST_F(GameManagerStartTest, TheSkinEventsGoOutOnceWhenAnalyticsIsReady) {
    // Runs before the launch so that the service is ready when the controller starts. It also
    // empties the record list, so events counted below come from the launch.
    StartAnalytics();
    VerozaRuvuvovDataManager::SetSkinUnlocked(TypeSkin::OWL, false);
    ASSERT_NE(LaunchMaster(), nullptr);
    EXPECT_EQ(Events("verozaRuvuvov_event_OWL_skin_unlocked").size(), 0u);  // by-name events stay off...
    EXPECT_TRUE(
        VerozaRuvuvovDataManager::IsEventVerozaRuvuvovSent(TypeSkin::OWL));  // ...but the send is spent
    // The control case: a skin this test never touched must not be marked as sent along with OWL.
    EXPECT_FALSE(VerozaRuvuvovDataManager::IsEventVerozaRuvuvovSent(TypeSkin::PENGUIN));
}

TEST_F(GameManagerStartTest, TheAudioAdAnchorIsHandedOverFiveSecondsAfterStart) {
    ASSERT_NE(LaunchMaster(), nullptr);
    ASSERT_TRUE(ReruAdsController::Instance);
    // The two steps bracket the delay: 4.9 s is short of five seconds and 5.1 s is past it, with
    // 0.1 s on each side to absorb whole-frame steps.
    engine::Runtime::StepSeconds(4.9);
    EXPECT_FALSE(ReruAdsController::Instance->iconAnchor);
    engine::Runtime::StepSeconds(0.2);
    EXPECT_EQ(ReruAdsController::Instance->iconAnchor, Ui()->odeeoIconAnchor);
}

}  // namespace
