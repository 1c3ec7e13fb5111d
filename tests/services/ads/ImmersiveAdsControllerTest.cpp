// The in-scene ad placement goes when a collapsible banner has loaded, and its controller stops
// listening when destroyed.
#include "AdsServiceFixture.h"
#include "platform/ads/CollabBannerSdk.h"
#include "services/ads/AdmobMediationController.h"
#include "services/ads/ImmersiveAdsController.h"

namespace {

namespace collab = platform::collab;

class ImmersiveAdsControllerTest : public AdsServiceTest {
protected:
    void SetUp() override {
        AdsServiceTest::SetUp();
        // The event is static and outlives a test's objects. Clearing it here makes the listener
        // count of exactly 1 below meaningful.
        AdmobMediationController::ActAdsCollabLoaded.RemoveAllListeners();
        collab::Sdk::Reset();
        collab::StandInSettings settings;
        // One outcome per load: the first banner is ordinary, the second collapsible, which is the
        // order the placement test depends on.
        settings.banner.outcomes = {collab::BannerFill::Ordinary, collab::BannerFill::Collapsible};
        settings.banner.latencySeconds = 0;
        collab::UseStandInSettings(settings);
        StartAds();
        collabController =
            engine::GameObject::Create("AdmobMediationController")->AddComponent<AdmobMediationController>();
        placement = engine::GameObject::Create("objAds");
        immersive =
            engine::GameObject::Create("ImmersiveAdsController")->AddComponent<ImmersiveAdsController>();
        // Set before the frame that starts the scene, so the controller has its placement by the
        // time a banner event can reach it.
        immersive->objAds = placement;
        engine::Runtime::StepFrames(1);  // its scene starts
    }
    void TearDown() override {
        AdmobMediationController::ActAdsCollabLoaded.RemoveAllListeners();
        collab::Sdk::Reset();
        AdsServiceTest::TearDown();
    }
    AdmobMediationController* collabController = nullptr;
    engine::GameObject* placement = nullptr;
    ImmersiveAdsController* immersive = nullptr;
};

TEST_F(ImmersiveAdsControllerTest, ThePlacementStaysForAnOrdinaryFillAndGoesForACollapsibleOne) {
    collabController->LoadBannerAd();
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(placement->activeSelf());
    collabController->LoadBannerAd();
    engine::Runtime::StepFrames(2);
    EXPECT_FALSE(placement->activeSelf());
    // Hiding only deactivates the placement. The object survives, so the same controller can
    // switch it on again.
    immersive->OnShowAds();
    EXPECT_TRUE(placement->activeSelf());
}

TEST_F(ImmersiveAdsControllerTest, ADestroyedControllerNoLongerListens) {
    EXPECT_EQ(AdmobMediationController::ActAdsCollabLoaded.listenerCount(), 1u);
    engine::Destroy(immersive->gameObject());
    // Gives the destruction a frame to complete before the listeners are counted.
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(AdmobMediationController::ActAdsCollabLoaded.listenerCount(), 0u);
    // The placement outlives its controller here, so a listener left behind would show up by
    // hiding it, as a collapsible fill does.
    AdmobMediationController::ActAdsCollabLoaded.Invoke();  // nothing left to reach
    EXPECT_TRUE(placement->activeSelf());
}

}  // namespace
