// The revive lose screen's timers, the offline guard over the shared pause, the icon carousel, the tab
// row and the framework lobby's tutorial hand and gift.
#include "GoldScreensFixture.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "platform/ads/NetworkReachability.h"
#include "platform/device/SystemSettings.h"
#include "ui/framework/LobbyPieces.h"
#include "ui/framework/PopupNoInternet.h"
#include "ui/framework/UiLose.h"
#include "ui/framework/UiMainLobby.h"
#include "ui/popups/PopupDialogCanvas.h"

namespace {

class UiLoseTest : public GoldScreensTest {
protected:
    UiLose* Open() {
        UiLose* lose = GoldTemplates::InstantiateUiLose(canvas);
        lose->showAdsReward = Videos();
        lose->revive = [this] { ++revives; };
        lose->Show(true, true);
        Frames(1);
        return lose;
    }
    int revives = 0;
};

TEST_F(UiLoseTest, RetryWaitsThreeSecondsAndItsLabelFadesIn) {
    UiLose* lose = Open();
    EXPECT_FALSE(lose->btnRetry->interactable());
    EXPECT_FLOAT_EQ(lose->txtRetry->color.a, 0);
    // 2.9 s is just short of the three-second wait. The further 0.7 s passes it and leaves time
    // for the label to finish its fade, which ends at alpha 0.8 and not at 1.
    Seconds(2.9);
    EXPECT_FALSE(lose->btnRetry->interactable());
    Seconds(0.7);
    EXPECT_TRUE(lose->btnRetry->interactable());
    EXPECT_NEAR(lose->txtRetry->color.a, 0.8f, 1e-3);
}

TEST_F(UiLoseTest, ARevivePaidInTimeRevivesAFifthOfASecondLater) {
    UiLose* lose = Open();
    // Five seconds is about halfway through the ring, so the offer still stands.
    Seconds(5);
    lose->OnClickRevive();
    EXPECT_EQ(placements, std::vector<std::string>{"video_reward_revive"});
    PayVideo();
    // 0.15 s and then 0.1 s more straddle the fifth of a second between payment and revive.
    Seconds(0.15);
    EXPECT_EQ(revives, 0);
    Seconds(0.1);
    EXPECT_EQ(revives, 1);
    EXPECT_FALSE(lose->IsShow());
}

TEST_F(UiLoseTest, OnceTheRingIsFullTheOfferIsGoneAndReviveDoesNothing) {
    UiLose* lose = Open();
    Seconds(10.1);
    EXPECT_FALSE(lose->btnSkipLevel->gameObject()->activeSelf());
    lose->OnClickRevive();
    // An empty list shows that the late click did not even request a video, so the player cannot
    // watch one for nothing.
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(revives, 0);
}

TEST_F(UiLoseTest, AReviveVideoThatPaysAfterTheCloseRevivesNothing) {
    UiLose* lose = Open();
    lose->OnClickRevive();
    lose->Show(false, false);
    // The stored callback runs although the screen is closed; the half second after it is longer
    // than the normal revive delay, so a late revive would be seen.
    PayVideo();
    Seconds(0.5);
    EXPECT_EQ(revives, 0);
}

class OfflineGuardTest : public GoldScreensTest {
protected:
    void TearDown() override {
        // Without this, a test that ends offline would leave the network down for the tests that
        // follow.
        platform::Network::Reset();
        GoldScreensTest::TearDown();
    }
    PopupNoInternet* Guard() {
        PopupNoInternet* guard = GoldTemplates::InstantiatePopupNoInternet(canvas);
        Frames(2);
        return guard;
    }
    static bool Overlay(PopupNoInternet* guard) {
        // Finds the overlay by position, so it must stay the first child in the template.
        return guard->transform()->GetChild(0)->gameObject()->activeSelf();
    }
};

TEST_F(OfflineGuardTest, OfflineWithinAPeriodStopsTimeAndOnlineWithinASecondResumesIt) {
    PopupNoInternet* guard = Guard();
    EXPECT_FALSE(Overlay(guard));
    platform::Network::SetReachable(false);
    // At 60 frames a second the check period is 600 frames. The search runs to 660, past the 601
    // allowed below, so an overlay that comes slightly late is still found and fails on its frame
    // count.
    const int frames = FramesUntil([guard] { return Overlay(guard); }, 11 * 60);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 10 * 60 + 1);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(guard->isStopGame);
    platform::Network::SetReachable(true);
    // The time scale is 0 here, so the guard has to count this wait in unscaled time or it would
    // never notice the network's return. The bound is one second plus a frame.
    const int back = FramesUntil([guard] { return !Overlay(guard); }, 120);
    EXPECT_GT(back, 0);
    EXPECT_LE(back, 61);
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

// A pause someone else holds stays when the guard finds the network again.
TEST_F(OfflineGuardTest, BackOnlineItLeavesAPauseItDidNotTake) {
    PopupNoInternet* guard = Guard();
    engine::PauseHold teaBreak;
    platform::Network::SetReachable(false);
    ASSERT_GT(FramesUntil([guard] { return Overlay(guard); }, 11 * 60), 0);
    // Taken while the guard already holds its own pause. When the network returns the guard gives
    // up only its share, and time stays at 0 until this hold is released too.
    teaBreak.Take();
    platform::Network::SetReachable(true);
    ASSERT_GT(FramesUntil([guard] { return !Overlay(guard); }, 120), 0);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 0);
    teaBreak.Release();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

// A time scale of 0 written by the guard would have been undone by the next pause that ends.
TEST_F(OfflineGuardTest, APauseThatEndsWhileOfflineLeavesTheGameStopped) {
    PopupNoInternet* guard = Guard();
    platform::Network::SetReachable(false);
    ASSERT_GT(FramesUntil([guard] { return Overlay(guard); }, 11 * 60), 0);
    engine::PauseHold teaBreak;
    teaBreak.Take();
    Frames(2);
    // The guard's hold must outlast this one: time may run again only when no holder is left.
    teaBreak.Release();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_TRUE(Overlay(guard));
}

TEST_F(OfflineGuardTest, TheSettingsButtonAsksTheSystemForItsWiFiSettings) {
    PopupNoInternet* guard = Guard();
    guard->OpenWiFiSettings();
    EXPECT_EQ(platform::SystemSettings::WiFiSettingsRequests(), 1);
}

class LobbyPiecesTest : public GoldScreensTest {};

TEST_F(LobbyPiecesTest, FourIconsAndSixPicturesTakePicturesFiveSixOneTwoInTurn) {
    MoveIconMainMenu* carousel = GoldTemplates::InstantiateMoveIconMainMenu(canvas);
    // Set before the first frame, when the icons take their starting pictures.
    carousel->listSpriteIcons = {"p1", "p2", "p3", "p4", "p5", "p6"};
    Frames(1);
    std::vector<std::string> start;
    for (auto& icon : carousel->listIcons) start.push_back(icon->icon->sprite);
    EXPECT_EQ(start, (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
    std::vector<std::string> recycled;
    for (int cycle = 0; cycle < 4; ++cycle) {
        // Looked up again in every cycle, because the list is reordered as icons are recycled.
        // Within 1.5 s the icon at index 3 grows to full size, the one at index 2 shrinks to 0.8,
        // and the last place gets the next picture.
        engine::Transform* entering = carousel->listIcons[3]->transform();
        engine::Transform* leaving = carousel->listIcons[2]->transform();
        Seconds(1.5);
        EXPECT_NEAR(entering->localScale().x, 1.f, 1e-3);
        EXPECT_NEAR(leaving->localScale().x, 0.8f, 1e-3);
        recycled.push_back(carousel->listIcons.back()->icon->sprite);
    }
    // The four icons start with p1 to p4, so recycling continues with p5 and p6 and then wraps
    // round to p1 and p2.
    EXPECT_EQ(recycled, (std::vector<std::string>{"p5", "p6", "p1", "p2"}));
}

TEST_F(LobbyPiecesTest, TheLobbyTabStartsEnlarged) {
    TabUIManager* tabs = GoldTemplates::InstantiateTabUIManager(canvas);
    // 0.4 s lets the scaling finish before sizes are compared.
    Seconds(0.4);
    EXPECT_NEAR(tabs->btnTabs[2]->transform()->localScale().x, 1.2f, 1e-3);
    EXPECT_NEAR(tabs->btnTabs[0]->transform()->localScale().x, 1.f, 1e-3);
    // Moves the enlargement from index 2 to index 4; the old tab has to shrink back, or two would
    // look selected.
    tabs->ChangeTab(TabUIManager::TypeUI::Gallery);
    Seconds(0.4);
    EXPECT_NEAR(tabs->btnTabs[4]->transform()->localScale().x, 1.2f, 1e-3);
    EXPECT_NEAR(tabs->btnTabs[2]->transform()->localScale().x, 1.f, 1e-3);
}

TEST_F(LobbyPiecesTest, TheTutorialHandShowsUntilPlayIsPressedOnce) {
    UiMainLobby* lobby = GoldTemplates::InstantiateUiMainLobby(canvas);
    lobby->ActiveMainLobby();
    Frames(1);
    EXPECT_TRUE(lobby->objTut->activeSelf());
    lobby->OnClickBtnPlay();
    EXPECT_EQ(engine::Prefs::GetInt("TutLobby"), 1);
    EXPECT_FALSE(lobby->objTut->activeSelf());
    // A second lobby built from the template has no memory of the press, so its hidden hand must
    // come from the saved TutLobby value.
    UiMainLobby* later = GoldTemplates::InstantiateUiMainLobby(canvas);
    later->ActiveMainLobby();
    Frames(1);
    EXPECT_FALSE(later->objTut->activeSelf());
}

TEST_F(LobbyPiecesTest, TheGiftAsksEveryHalfSecondAndSaysNoVideoAfterTwo) {
    UiMainLobby* lobby = GoldTemplates::InstantiateUiMainLobby(canvas);
    lobby->showAdsReward = Videos();
    status = RewardAdStatus::NoVideoNoInterstitialReward;
    lobby->ActiveMainLobby();
    Frames(1);
    lobby->OnClickBtnGift();
    Frames(1);
    EXPECT_EQ(placements.size(), 1u);
    // The first request came with the click; 2.1 s covers four more, including the one at the
    // two-second mark.
    Seconds(2.1);
    EXPECT_EQ(placements.size(), 5u);  // at 0, 0.5, 1, 1.5 and 2 s
    PopupDialogCanvas* dialog = PopupDialogCanvas::Instance();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isShow);
    EXPECT_EQ(dialog->text->text, "No Video!");
}

TEST_F(LobbyPiecesTest, WithoutANetworkTheGiftSaysSoAtTheFirstAnswer) {
    UiMainLobby* lobby = GoldTemplates::InstantiateUiMainLobby(canvas);
    lobby->showAdsReward = Videos();
    status = RewardAdStatus::NoInternet;
    lobby->ActiveMainLobby();
    Frames(1);
    lobby->OnClickBtnGift();
    Frames(2);
    // Still one request: having no network ends the attempt, with no retry half a second later.
    EXPECT_EQ(placements.size(), 1u);
    EXPECT_EQ(PopupDialogCanvas::Instance()->text->text, "No Internet!");
}

}  // namespace
