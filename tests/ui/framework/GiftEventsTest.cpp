// The framework lobby's gift with the analytics service ready: what the player is told and the two
// events logged when no video comes, and when there is no network.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdsServiceFixture.h"
#include "ui/framework/GoldTemplates.h"
#include "ui/framework/UiMainLobby.h"
#include "ui/popups/PopupDialogCanvas.h"

namespace {

// Presses the lobby's gift button against a video request that gives one fixed answer, then checks
// the dialog text and how often each event was logged. Lobby registers the templates, builds a
// canvas, sets the answer before activating the lobby and steps one frame, so it is ready for the
// click. The reward callback is dropped, so no gift is paid here.
class GiftEventsTest : public AdsServiceTest {
protected:
    UiMainLobby* Lobby(RewardAdStatus answer) {
        GoldTemplates::Register();
        engine::GameObject* root = engine::ui::CreateUIObject("Canvas");
        root->AddComponent<engine::Canvas>();
        UiMainLobby* lobby = GoldTemplates::InstantiateUiMainLobby(root->transform());
        // The answer is captured by value because the lobby calls this after Lobby has returned,
        // when a reference to the parameter would dangle.
        lobby->showAdsReward = [answer](std::function<void()>, const std::string&) { return answer; };
        lobby->ActiveMainLobby();
        engine::Runtime::StepFrames(1);
        return lobby;
    }
};

TEST_F(GiftEventsTest, NoVideoWithinTwoSecondsSaysSoAndLogsBothEvents) {
    UiMainLobby* lobby = Lobby(RewardAdStatus::NoVideoNoInterstitialReward);
    lobby->OnClickBtnGift();
    engine::Runtime::StepSeconds(1.5);
    EXPECT_EQ(CountEvents("Monetize_no_reward"), 0);
    // 1.5 s and 0.6 s make 2.1 s, just past the two-second limit; the zero count before it shows
    // that nothing is logged while the lobby is still trying.
    engine::Runtime::StepSeconds(0.6);
    EXPECT_EQ(PopupDialogCanvas::Instance()->text->text, "No Video!");
    EXPECT_EQ(CountEvents("Monetize_no_reward"), 1);
    EXPECT_EQ(CountEvents("Monetize_no_reward_no_interstitial"), 1);
    EXPECT_EQ(CountEvents("Monetize_reward_no_internet"), 0);
}

TEST_F(GiftEventsTest, NoNetworkSaysSoAtTheFirstAnswerAndLogsBothEvents) {
    UiMainLobby* lobby = Lobby(RewardAdStatus::NoInternet);
    lobby->OnClickBtnGift();
    // Two frames are enough, since this answer ends the attempt without the two-second wait.
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(PopupDialogCanvas::Instance()->text->text, "No Internet!");
    EXPECT_EQ(CountEvents("Monetize_reward_no_internet"), 1);
    EXPECT_EQ(CountEvents("Monetize_interstitial_no_internet"), 1);
    // The two failures keep separate events: no network must not count as no video as well.
    EXPECT_EQ(CountEvents("Monetize_no_reward"), 0);
}

}  // namespace
