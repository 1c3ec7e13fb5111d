// The consent step answers exactly once, whatever the consent SDK reports, and logs what went wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "services/ads/CollabAdsSdk.h"
#include "services/consent/UMPSdkManager.h"

namespace {

struct ConsentCase {
    const char* name;
    std::optional<std::string> updateError, formError;
    const char* expectedLog;
    bool formShown;
};

class UMPSdkManagerTest : public ::testing::TestWithParam<ConsentCase> {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        CollabAdsSdk::Reset();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        CollabAdsSdk::Reset();
        engine::Runtime::Reset();
    }
    std::vector<std::string> logs;
};

TEST_P(UMPSdkManagerTest, InitDoneRunsOnceAndErrorsAreLogged) {
    const ConsentCase& c = GetParam();
    CollabAdsSdk::simulatedUpdateError = c.updateError;
    CollabAdsSdk::simulatedFormError = c.formError;
    auto* consent = engine::GameObject::Create("Consent")->AddComponent<UMPSdkManager>();
    int done = 0;
    consent->InitDone = [&] { ++done; };

    consent->CheckGDPR();
    EXPECT_EQ(done, 1) << "the splash goes on at once";
    EXPECT_EQ(CollabAdsSdk::CountOf("RaiseAdEventsOnMainThread"), 1);
    EXPECT_EQ(CollabAdsSdk::CountOf("LoadAndShowConsentFormIfRequired"), c.formShown ? 1 : 0);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
        return l.find(c.expectedLog) != std::string::npos;
    })) << c.expectedLog;

    // A late or repeated answer from the SDK does not start the game a second time.
    consent->OnConsentFormDismissed(std::nullopt);
    consent->OnConsentInfoUpdated(std::string("late"));
    EXPECT_EQ(done, 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, UMPSdkManagerTest,
                         ::testing::Values(ConsentCase{"NoFormNeeded", std::nullopt, std::nullopt,
                                                       "UMP Request Ads", true},
                                           ConsentCase{"NoNetwork", std::string("offline"), std::nullopt,
                                                       "UMP Error 1 offline", false},
                                           ConsentCase{"FormFails", std::nullopt, std::string("form broke"),
                                                       "UMP Error form broke", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
