// The audio-ad controller over the audio-ad stand-in: its start, the placements it makes, the three
// gates of a show, the interval restarts and the swallowed SDK errors.
#include <algorithm>
#include <optional>

#include "lobby/player_level/PlayerLevelController.h"
#include "platform/ads/AudioAdSdk.h"
#include "platform/ads/AudioAdStandInSettings.h"
#include "services/ServiceFixture.h"
#include "services/ads/ReruAdsController.h"

namespace {

using engine::testing::LogCapture;
using platform::AudioAdSdk;
using platform::AudioAdStatus;
using platform::AudioPlacementType;

class ReruAdsTest : public ServiceTest {
protected:
    void TearDown() override {
        AudioAdSdk::Reset();
        platform::ResetAudioAdsStandIn();
        ReruAdsController::cappedTime = ReruAdsController::kNoCap;
        ServiceTest::TearDown();
    }

    // The SDK starts and fills in the next frame; an ad plays 15 s.
    static platform::AudioAdsStandIn Quick() {
        platform::AudioAdsStandIn settings;
        settings.initLatencySeconds = 0;
        settings.fillLatencySeconds = 0;
        settings.audioSeconds = 15;
        return settings;
    }

    // Remote values active, the player at `displayLevel`, the anchor handed over, the controller's
    // start answered and its placements filled.
    void Launch(int displayLevel, platform::ConfigValues remote, platform::AudioAdsStandIn sdk = Quick(),
                TypeAdsOdee use = TypeAdsOdee::ICON, std::string appKey = {}) {
        AudioAdSdk::Reset();
        platform::UseAudioAdsStandIn(std::move(sdk));
        SetRemote(std::move(remote));
        // ASSERT macros return from the function they stand in, so Launch has to stay void.
        ASSERT_TRUE(StartAndSettle());
        auto* level =
            engine::GameObject::Create("PlayerLevelController")->AddComponent<PlayerLevelController>();
        level->InitSingleton();
        anchor = engine::GameObject::Create("odeeoIconAnchor")->transform();
        controller = engine::GameObject::Create("ReruAdsController")->AddComponent<ReruAdsController>();
        // The flags, the key and the anchor are set after the component is added but before the
        // first frame is stepped. The controller's start therefore sees the values of the test.
        controller->TypeAdsUse = use;
        if (!appKey.empty()) controller->appKey = appKey;
        controller->SetIconAnchor(anchor);
        engine::Runtime::StepFrames(1);
        // The stored level counts from zero: a displayLevel of 2 is kept as 1.
        level->currentLevel = displayLevel - 1;
        // Three frames are enough for the start and the fills with the zero latencies of Quick.
        // With a longer latency Launch returns while the start is still pending.
        engine::Runtime::StepFrames(3);
    }

    const std::string& Icon() const { return controller->iconPlacementId; }
    // A placement that does not exist counts as zero shows, so a refused request and a missing
    // placement read alike. Tests that need the difference ask IsPlacementExist.
    int IconShows() const {
        auto state = AudioAdSdk::Placement(Icon());
        return state ? state->shows : 0;
    }
    // Asks for the icon as the lobby list does and lets the SDK answer.
    void AskForIcon() {
        controller->PlayIconAd();
        engine::Runtime::StepFrames(1);
    }
    // Seconds of headless frames; the wall clock runs on with them.
    static void Later(double seconds) { engine::Runtime::StepSeconds(seconds); }

    engine::Transform* anchor = nullptr;
    ReruAdsController* controller = nullptr;
};

struct GateCase {
    const char* name;
    int displayLevel;
    std::optional<std::string> interval;  // the remote value; none: the in-code default
    // Counted from the end of Launch, a few frames after the SDK started. The rows therefore keep
    // a second of distance from the 60 s limit, with 59 and 61.
    double secondsAfterStart;
    bool filled;
    bool shown;
    const char* log;  // part of a line the refusal logs, or empty
};

class ReruAdsGateTest : public ReruAdsTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ReruAdsGateTest, TheIconShowsOnlyPastLevelOneAfterTheIntervalWhenTheSdkHasAnAd) {
    const GateCase& c = GetParam();
    platform::ConfigValues remote;
    // Without a value the key is left out altogether, which is what brings the in-code default
    // into play.
    if (c.interval) remote[ReruAdsController::kCappingTimeKey] = *c.interval;
    auto sdk = Quick();
    // Set before Launch, because the placements ask for their fill during it.
    sdk.available = c.filled;
    Launch(c.displayLevel, remote, sdk);
    // Without a successful start every row that expects a refusal would pass for the wrong reason.
    ASSERT_TRUE(controller->isInitSucess);
    Later(c.secondsAfterStart);
    // Opened after Launch, so the lines logged during the start cannot satisfy the search below.
    LogCapture logs;
    AskForIcon();
    EXPECT_EQ(IconShows(), c.shown ? 1 : 0);
    EXPECT_EQ(controller->isAdsShowing, c.shown);
    if (*c.log) {
        EXPECT_NE(logs.Text().find(c.log), std::string::npos) << logs.Text();
    }
}

// Each refusing row leaves one gate shut and the others open. Level one is tried with its interval
// over and with none. The 59 s row passes the level and has an ad, and noAdToShow passes both the
// level and the interval. The defaultInterval row repeats the 61 s that are enough for a remote 60
// and is still refused.
INSTANTIATE_TEST_SUITE_P(
    Gates, ReruAdsGateTest,
    ::testing::Values(GateCase{"levelOne", 1, "60", 61, true, false, ""},
                      GateCase{"levelOneWithoutInterval", 1, "0", 61, true, false, ""},
                      GateCase{"intervalOver", 2, "60", 61, true, true, ""},
                      GateCase{"withinInterval", 2, "60", 59, true, false, "capped"},
                      GateCase{"noInterval", 5, "0", 0, true, true, ""},
                      GateCase{"defaultInterval", 2, std::nullopt, 61, true, false, "capped"},
                      GateCase{"noAdToShow", 2, "0", 61, false, false,
                               "Ad serolin-lobby-icon is not available."}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// The in-code interval, on the wall clock: nothing for 1,000,000 s after the start.
TEST_F(ReruAdsTest, TheDefaultIntervalHoldsTheIconForAMillionSeconds) {
    Launch(2, {});
    const int64_t start = ReruAdsController::cappedTime.ToUnixLocal();
    // The clock is set directly instead of stepping a million seconds of frames. At 999,999 s the
    // request is refused and at exactly 1,000,000 s it shows, so an elapsed time equal to the
    // interval is no longer capped.
    engine::Clock::SetNowUnix(start + 999999);
    AskForIcon();
    EXPECT_EQ(IconShows(), 0);
    EXPECT_TRUE(ReruAdsController::IsCapping());
    engine::Clock::SetNowUnix(start + 1000000);
    AskForIcon();
    EXPECT_EQ(IconShows(), 1);
}

struct CloseCase {
    const char* name;
    bool removed;  // else its audio plays out
};

class ReruAdsIntervalTest : public ReruAdsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ReruAdsIntervalTest, AClosedIconStartsTheIntervalAgain) {
    // Audio longer than half the interval: counted from the show instead of the close, 30 s after the
    // close would be past the interval.
    auto sdk = Quick();
    sdk.audioSeconds = 45;
    Launch(2, {{ReruAdsController::kCappingTimeKey, "60"}}, sdk);
    // Gets past the interval that began with the SDK's start, so the first show is free.
    Later(61);
    LogCapture logs;
    AskForIcon();
    ASSERT_EQ(IconShows(), 1);
    EXPECT_NE(logs.Text().find("placementType=AudioIconAd"), std::string::npos) << logs.Text();
    EXPECT_NE(logs.Text().find("payableAmount=0.0008"), std::string::npos);
    if (GetParam().removed) {
        controller->RemoveIconAd();
        // The close is answered with the next frame, and the checks below need it to have arrived.
        engine::Runtime::StepFrames(1);
    } else {
        Later(45.1);
    }
    // The waits below are counted from the close, so the ad has to be down before they begin.
    ASSERT_EQ(AudioAdSdk::Placement(Icon())->status, AudioAdStatus::Idle);
    EXPECT_FALSE(controller->isAdsShowing);
    // Half of the 60 s interval since the close, so the count stays at one. In the playedOut case
    // about 75 s have passed since the show, which would be enough if the interval ran from there.
    Later(30);
    AskForIcon();
    EXPECT_EQ(IconShows(), 1);
    // 30 and 31 make 61 s since the close, just past the interval.
    Later(31);
    AskForIcon();
    EXPECT_EQ(IconShows(), 2);
}

INSTANTIATE_TEST_SUITE_P(HowItClosed, ReruAdsIntervalTest,
                         ::testing::Values(CloseCase{"removed", true}, CloseCase{"playedOut", false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ReruAdsTest, ARemoveWithNothingShownRestartsNothing) {
    Launch(2, {{ReruAdsController::kCappingTimeKey, "60"}});
    // The stamp set by the SDK's start. A remove with no ad up must leave it as it is.
    const engine::DateTime start = ReruAdsController::cappedTime;
    Later(61);
    controller->RemoveIconAd();
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(ReruAdsController::cappedTime, start);
    // Also shows that the interval was left alone: had the remove restarted it, this request would
    // come a frame later and be capped.
    AskForIcon();
    EXPECT_EQ(IconShows(), 1);
}

// The first interval runs from the SDK's start, which may come well after the launch.
TEST_F(ReruAdsTest, TheIntervalRunsFromTheStartOfTheSdkNotFromTheLaunch) {
    auto sdk = Quick();
    // Far longer than the frames Launch steps, so Launch returns before the SDK has started.
    sdk.initLatencySeconds = 20;
    Launch(2, {{ReruAdsController::kCappingTimeKey, "60"}}, sdk);
    EXPECT_FALSE(controller->isInitSucess);
    Later(21);
    ASSERT_TRUE(controller->isInitSucess);
    Later(50);  // 71 s after the launch, 50 s after the start
    AskForIcon();
    EXPECT_EQ(IconShows(), 0);
    // Now more than 60 s have passed since the start. A count from the launch would already have
    // let the previous request through at 71 s.
    Later(11);
    AskForIcon();
    EXPECT_EQ(IconShows(), 1);
}

struct FailureCase {
    const char* name;
    bool refusedBySetting;
    std::string appKey;
    const char* log;
};

class ReruAdsFailedStartTest : public ReruAdsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReruAdsFailedStartTest, AFailedStartIsLoggedAndLeavesTheControllerInert) {
    const FailureCase& c = GetParam();
    auto sdk = Quick();
    if (c.refusedBySetting) sdk.init = platform::AudioAdInitMode::Failure;
    // Message and code are set for both rows, yet malformedKey expects 400 instead of 403. This
    // tells a key turned down by its form from a start refused by the setting.
    sdk.failureMessage = "Unknown app";
    sdk.failureCode = 403;
    // Opened before Launch, since the failure is logged while Launch runs.
    LogCapture logs;
    // Level 2 and an interval of zero leave the level and interval gates open, so the failed start
    // is what holds back the request at the end.
    Launch(2, {{ReruAdsController::kCappingTimeKey, "0"}}, sdk, TypeAdsOdee::ICON, c.appKey);
    EXPECT_NE(logs.Text().find(c.log), std::string::npos) << logs.Text();
    EXPECT_FALSE(controller->isInitSucess);
    EXPECT_FALSE(AudioAdSdk::IsPlacementExist(Icon()));
    // The first interval is stamped by a successful start, so a failed one leaves no cap behind.
    EXPECT_EQ(ReruAdsController::cappedTime, ReruAdsController::kNoCap);
    // No second start: a good SDK now would have started by the next request.
    platform::UseAudioAdsStandIn(Quick());
    Later(30);
    EXPECT_FALSE(AudioAdSdk::IsInitialized());
    AskForIcon();
    // Stricter than counting shows: the SDK was not even asked.
    EXPECT_TRUE(AudioAdSdk::ShowRequests().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReruAdsFailedStartTest,
    ::testing::Values(FailureCase{"refused", true, "",
                                  "SDK Initialization failed: Unknown app (Error Code: 403)"},
                      FailureCase{"malformedKey", false, "not-a-key", "(Error Code: 400)"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The types other than the plain icon share one placement id, the placeholder. The first of them
// to be created fixes its type, and creating it again is still logged, so created counts log lines
// and not placements.
struct FlagsCase {
    const char* name;
    TypeAdsOdee use;
    bool icon;
    std::optional<AudioPlacementType> placeholder;  // the first type created on it
    int created;
};

class ReruAdsPlacementsTest : public ReruAdsTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(ReruAdsPlacementsTest, ThePlacementsFollowTheFlagsInTheirOrder) {
    const FlagsCase& c = GetParam();
    LogCapture logs;
    Launch(2, {}, Quick(), c.use);
    EXPECT_EQ(AudioAdSdk::IsPlacementExist(Icon()), c.icon);
    if (c.icon) {
        EXPECT_EQ(AudioAdSdk::Placement(Icon())->type, AudioPlacementType::AudioIconAd);
    }
    const auto placeholder = AudioAdSdk::Placement(controller->placeholderPlacementId);
    // Fatal on a mismatch, because the expected type is dereferenced below whenever the placement
    // exists.
    ASSERT_EQ(placeholder.has_value(), c.placeholder.has_value());
    if (placeholder) {
        EXPECT_EQ(placeholder->type, *c.placeholder);
        // Its callbacks once, however often it was created.
        EXPECT_EQ(AudioAdSdk::Events(controller->placeholderPlacementId).OnClose.listenerCount(), 1u);
    }
    const auto created = std::count_if(logs.entries.begin(), logs.entries.end(),
                                       [](const auto& e) { return e.message == "Ad units created"; });
    EXPECT_EQ(created, c.created);
}

// In the "all" row the rewarded icon comes before both banners and so gives the placeholder its
// type. Four creations are logged there for two placements.
INSTANTIATE_TEST_SUITE_P(Flags, ReruAdsPlacementsTest,
                         ::testing::Values(FlagsCase{"iconOnly", TypeAdsOdee::ICON, true, std::nullopt, 1},
                                           FlagsCase{"iconAndBanner", TypeAdsOdee::ICON | TypeAdsOdee::BANNER,
                                                     true, AudioPlacementType::AudioBannerAd, 2},
                                           FlagsCase{"rewardedBannerOnly", TypeAdsOdee::REWARDED_BANNER,
                                                     false, AudioPlacementType::RewardedAudioBannerAd, 1},
                                           FlagsCase{"all",
                                                     TypeAdsOdee::ICON | TypeAdsOdee::REWARDED_ICON |
                                                         TypeAdsOdee::BANNER | TypeAdsOdee::REWARDED_BANNER,
                                                     true, AudioPlacementType::RewardedAudioIconAd, 4}),
                         [](const ::testing::TestParamInfo<FlagsCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ReruAdsTest, AnSdkErrorDuringAShowIsLoggedAndTheNextRequestStillShows) {
    Launch(2, {{ReruAdsController::kCappingTimeKey, "0"}});
    // Launch has already handed over an anchor, so the field is cleared directly to make the show
    // fail inside the SDK.
    controller->iconAnchor = nullptr;  // not handed over yet
    LogCapture logs;
    EXPECT_NO_THROW(AskForIcon());
    EXPECT_NE(logs.Text().find("could not be shown"), std::string::npos) << logs.Text();
    // A failed show must not leave the flag set, or the controller would report an ad that is not
    // up.
    EXPECT_FALSE(controller->isAdsShowing);
    EXPECT_EQ(IconShows(), 0);
    EXPECT_NO_THROW(controller->RemoveIconAd());  // nothing up: nothing asked of the SDK
    controller->SetIconAnchor(anchor);
    AskForIcon();
    EXPECT_EQ(IconShows(), 1);
    // The retry has to use the anchor handed over after the failure.
    EXPECT_EQ(AudioAdSdk::Placement(Icon())->anchor.get(), anchor);
}

TEST_F(ReruAdsTest, TheBuildSettingsNameTheKeyAndTheIconPlacement) {
    const std::string key = "9d8c7b6a-5f4e-4d3c-8b2a-1f0e9d8c7b6a";
    // Put in place before Launch, because the key and the placement id are taken from the settings
    // during the start.
    platform::PlatformSettings::UseValues(
        {{"AudioAdsAppKey", key}, {"AudioAdsIconPlacement", "icon-from-build"}});
    Launch(2, {});
    EXPECT_EQ(AudioAdSdk::AppKey(), key);
    EXPECT_TRUE(AudioAdSdk::IsPlacementExist("icon-from-build"));
}

TEST_F(ReruAdsTest, TheEnginesPauseNoticeReachesTheSdk) {
    Launch(2, {{ReruAdsController::kCappingTimeKey, "0"}});
    AskForIcon();
    engine::Runtime::SetSuspended(true);
    EXPECT_TRUE(AudioAdSdk::IsPaused());
    // Twice the 15 s of audio. The ad still plays afterwards, so a pause stops the playback time
    // and not just the sound.
    Later(30);  // covered for longer than the audio
    EXPECT_EQ(AudioAdSdk::Placement(Icon())->status, AudioAdStatus::Playing);
    engine::Runtime::SetSuspended(false);
    EXPECT_FALSE(AudioAdSdk::IsPaused());
    // Longer than the whole audio, so the ad ends however little of it had played before the
    // pause.
    Later(15.1);
    EXPECT_FALSE(controller->isAdsShowing);
}

}  // namespace
