#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/util/TestSupport.h"
#include "platform/Platform.h"
#include "platform/ads/AdsStandInSettings.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/NetworkReachability.h"
#include "services/ads/CollabAdsSdk.h"
#include "services/consent/UMPSdkManager.h"

namespace {

using platform::ConsentAnswerMode;
using platform::ConsentFormMode;
using platform::ConsentUpdateMode;

class UMPSdkManagerTest : public ::testing::Test {
protected:
    // Clears the global state the tests change; without this one test's answers or offline network
    // would carry over into the next.
    void TearDown() override {
        CollabAdsSdk::Reset();
        platform::Network::Reset();
        platform::ResetAdsStandInSettings();
        engine::Runtime::Reset();
        platform::Platform::Reset();
    }
    // A splash with the consent step, on these consent settings; the check runs to its end.
    void RunCheck(ConsentUpdateMode update, ConsentFormMode form, bool online = true) {
        // Reset here as well as in TearDown, because one test calls this several times and each
        // run has to begin as a first start.
        CollabAdsSdk::Reset();
        engine::Runtime::Reset();
        platform::Platform::UseRecording();
        platform::AdsStandInSettings settings;
        settings.consent.update = update;
        settings.consent.form = form;
        settings.consent.answer = ConsentAnswerMode::Accept;
        // The answers and the network have to be in place before CheckGDPR sends its request.
        platform::UseAdsStandInSettings(settings);
        platform::Network::SetReachable(online);
        initDone = 0;
        manager = engine::GameObject::Create("Splash")->AddComponent<UMPSdkManager>();
        manager->InitDone = [this] { ++initDone; };
        manager->CheckGDPR();
        EXPECT_EQ(initDone, 0);  // never from inside the request
        engine::Runtime::StepUntil([this] { return initDone > 0; }, 600);
        // Extra frames after the first call, so that a second call would be counted; stopping at
        // once could not tell one from two.
        engine::Runtime::StepFrames(5);
    }
    int initDone = 0;
    UMPSdkManager* manager = nullptr;
};

TEST_F(UMPSdkManagerTest, TheContinuationRunsExactlyOnceWhateverTheOutcome) {
    struct Case {
        const char* name;
        ConsentUpdateMode update;
        ConsentFormMode form;
        bool online;
        const char* logged;  // a line the log must hold
        bool requestsAds;
    };
    // In the offline case the update is set to succeed, yet an error is expected: the missing
    // network decides before the configured answer does.
    const Case cases[] = {
        {"form answered", ConsentUpdateMode::Success, ConsentFormMode::Required, true, "UMP Request Ads", true},
        {"no form needed", ConsentUpdateMode::Success, ConsentFormMode::NotRequired, true, "UMP Request Ads", true},
        {"update failed", ConsentUpdateMode::Failure, ConsentFormMode::Required, true, "UMP Error 1 ", false},
        {"offline at first start", ConsentUpdateMode::Success, ConsentFormMode::Required, false,
         "UMP Error 1 Error making request", false},
        {"form failed to load", ConsentUpdateMode::Success, ConsentFormMode::Failure, true,
         "UMP Error Form unavailable", false},
    };
    for (const auto& c : cases) {
        // Opened before the run, so that it catches the check's lines, and anew for each case, so
        // that lines of an earlier case cannot satisfy this one.
        engine::testing::LogCapture log;
        RunCheck(c.update, c.form, c.online);
        EXPECT_EQ(initDone, 1) << c.name;
        EXPECT_TRUE(manager->IsDone()) << c.name;
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.name << "\n" << log.Text();
        // Checked both ways: the line must appear when consent went through and must be absent
        // after an error.
        EXPECT_EQ(log.Text().find("UMP Request Ads") != std::string::npos, c.requestsAds) << c.name;
        EXPECT_NE(log.Text().find("aaaaa ConsentInformation UNKNOWN"), std::string::npos) << c.name;
        EXPECT_TRUE(CollabAdsSdk::RaisesAdEventsOnMainThread());
        // One request per run, as the SDK's record starts afresh each time.
        ASSERT_EQ(platform::ConsentSdk::UpdateRequests().size(), 1u);
        EXPECT_FALSE(platform::ConsentSdk::UpdateRequests()[0].tagForUnderAgeOfConsent);
    }
}

TEST_F(UMPSdkManagerTest, ASecondOrLateAnswerFromTheSdkIsIgnored) {
    RunCheck(ConsentUpdateMode::Success, ConsentFormMode::NotRequired);
    ASSERT_EQ(initDone, 1);
    // Both callbacks are tried with success and with an error, since each of the four could
    // otherwise move the finished check on or end it again.
    manager->OnConsentInfoUpdated(std::nullopt);  // would ask for the form again
    manager->OnConsentInfoUpdated(std::string("late error"));
    manager->OnConsentFormDismissed(std::nullopt);
    manager->OnConsentFormDismissed(std::string("late form error"));
    engine::Runtime::StepFrames(5);
    EXPECT_EQ(initDone, 1);
    manager->CheckGDPR();  // the component does nothing after it is done
    engine::Runtime::StepFrames(5);
    EXPECT_EQ(initDone, 1);
    // The repeated CheckGDPR sent nothing to the SDK; an unchanged counter alone would not show
    // that.
    EXPECT_EQ(platform::ConsentSdk::UpdateRequests().size(), 1u);
}

TEST_F(UMPSdkManagerTest, AFormAnswerBeforeTheUpdateAnswerIsNotTaken) {
    // Set up by hand because RunCheck would start the check, and here the form's answer must
    // arrive before that.
    CollabAdsSdk::Reset();
    engine::Runtime::Reset();
    platform::Platform::UseRecording();
    platform::UseAdsStandInSettings({});
    manager = engine::GameObject::Create("Splash")->AddComponent<UMPSdkManager>();
    manager->InitDone = [this] { ++initDone; };
    manager->OnConsentFormDismissed(std::nullopt);  // out of turn: the check has not started
    EXPECT_EQ(initDone, 0);
    // The early answer must not mark the check as done either, or a later CheckGDPR would do
    // nothing and InitDone would never run.
    EXPECT_FALSE(manager->IsDone());
}

}  // namespace
