// The audio-ad stand-in: its start, placements, the life of a shown ad and the pause handler.
#include <stdexcept>

#include "AudioAdFixture.h"

namespace {

using platform::AudioAdSdk;
using platform::AudioAdStatus;
using platform::AudioPlacementType;

using Journal = std::vector<std::string>;

// One row of the start test. The name becomes part of the test's name, and the message is a
// fragment to look for; code and message are not looked at when the start succeeds.
struct StartCase {
    const char* name;
    std::string key;
    platform::AudioAdInitMode mode;
    bool succeeds;
    int code;
    std::string message;
};

class AudioAdStartTest : public AudioAdTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AudioAdStartTest, TheStartAnswersOnALaterFrameWithSuccessOrTheFailuresMessageAndCode) {
    const StartCase& c = GetParam();
    auto settings = Quick();
    settings.init = c.mode;
    // Set for every row, yet only the row with the Failure mode may report them: a malformed key
    // answers 400 with a message of its own even though the mode is Success.
    settings.failureMessage = "Unknown app";
    settings.failureCode = 403;
    // SetUp has already run once with the plain settings, so this second start brings in the row's
    // own. It comes before the listeners, which are then added to a freshly reset SDK.
    Start(settings);
    int successes = 0;
    std::vector<platform::AudioAdInitError> failures;
    AudioAdSdk::OnInitializationSuccess().AddListener([&] { ++successes; });
    AudioAdSdk::OnInitializationFailed().AddListener(
        [&](const platform::AudioAdInitError& e) { failures.push_back(e); });
    AudioAdSdk::Initialize(c.key);
    AudioAdSdk::Initialize(c.key);               // ignored while the first is under way
    EXPECT_EQ(successes + failures.size(), 0u);  // never from inside the request
    // More frames than the answer needs, so a second answer, caused by the repeated request, would
    // be counted and fail the checks below.
    engine::Runtime::StepFrames(3);
    EXPECT_EQ(AudioAdSdk::IsInitialized(), c.succeeds);
    EXPECT_EQ(successes, c.succeeds ? 1 : 0);
    // Stops before failures[0] is read from an empty list.
    ASSERT_EQ(failures.size(), c.succeeds ? 0u : 1u);
    if (!c.succeeds) {
        EXPECT_EQ(failures[0].code, c.code);
        EXPECT_NE(failures[0].message.find(c.message), std::string::npos) << failures[0].message;
    }
}

// The misplaced dashes make groups of 12-4-4-4-8: still 36 characters with 32 hex digits and four
// dashes, so counting alone would accept the key. The upper-case row shows that letter case
// doesn't matter.
INSTANTIATE_TEST_SUITE_P(
    Keys, AudioAdStartTest,
    ::testing::Values(
        StartCase{"guidKey", AudioAdTest::kKey, platform::AudioAdInitMode::Success, true, 0, ""},
        StartCase{"upperCaseGuid", "0B6E2F4A-93D1-4C8E-B7A5-1F2D3C4E5A6B", platform::AudioAdInitMode::Success,
                  true, 0, ""},
        StartCase{"refusedBySetting", AudioAdTest::kKey, platform::AudioAdInitMode::Failure, false, 403,
                  "Unknown app"},
        StartCase{"shortKey", "0b6e2f4a-93d1-4c8e-b7a5", platform::AudioAdInitMode::Success, false, 400,
                  "not a valid key"},
        StartCase{"dashesMisplaced", "0b6e2f4a93d1-4c8e-b7a5-1f2d-3c4e5a6b",
                  platform::AudioAdInitMode::Success, false, 400, "not a valid key"},
        StartCase{"emptyKey", "", platform::AudioAdInitMode::Success, false, 400, "not a valid key"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(AudioAdTest, AFailedStartMayBeAskedAgain) {
    AudioAdSdk::Initialize("bad");
    engine::Runtime::StepFrames(2);
    ASSERT_FALSE(AudioAdSdk::IsInitialized());
    StartSdk();
    // The key kept is the one from the second request, not "bad".
    EXPECT_EQ(AudioAdSdk::AppKey(), kKey);
}

TEST_F(AudioAdTest, PlacementsAreMadeOnlyAfterTheStartAndAnIdKeepsItsFirstType) {
    // Before the start the request is dropped without an exception, and the placement stays
    // unknown, which is why Events throws below.
    AudioAdSdk::CreateAudioIconAd(kIcon);
    EXPECT_FALSE(AudioAdSdk::IsPlacementExist(kIcon));
    EXPECT_THROW(AudioAdSdk::Events(kIcon), std::invalid_argument);
    StartSdk();
    AudioAdSdk::CreateAudioIconAd(kIcon);
    // Neither of these two calls creates anything: the id is taken already, and an empty id is not
    // accepted.
    AudioAdSdk::CreateRewardedAudioBannerAd(kIcon);
    AudioAdSdk::CreateAudioBannerAd("");
    ASSERT_TRUE(AudioAdSdk::IsPlacementExist(kIcon));
    EXPECT_EQ(AudioAdSdk::Placement(kIcon)->type, AudioPlacementType::AudioIconAd);
    EXPECT_FALSE(AudioAdSdk::IsPlacementExist(""));
}

TEST_F(AudioAdTest, APlacementHasAnAdOnlyAfterTheFillLatency) {
    auto settings = Quick();
    settings.fillLatencySeconds = 1;
    Start(settings);
    StartSdk();
    AudioAdSdk::CreateAudioIconAd(kIcon);
    Record(kIcon);
    // The latency of 1 s lies between the two steps: 0.9 s is short of it, 0.9 + 0.2 = 1.1 s is
    // past it.
    engine::Runtime::StepSeconds(0.9);
    EXPECT_FALSE(AudioAdSdk::IsAdAvailable(kIcon));
    engine::Runtime::StepSeconds(0.2);
    EXPECT_TRUE(AudioAdSdk::IsAdAvailable(kIcon));
    EXPECT_EQ(journal, Journal{"available"});
}

TEST_F(AudioAdTest, WithoutFillsNoAdEverComesAndAShowIsRefused) {
    auto settings = Quick();
    settings.available = false;
    Start(settings);
    StartSdk();
    AudioAdSdk::CreateAudioIconAd(kIcon);
    Record(kIcon);
    // Linked so that the missing ad is the only reason for the refusal; without an anchor the show
    // would throw instead.
    AudioAdSdk::LinkToAnchor(kIcon, anchor);
    engine::Runtime::StepSeconds(5);
    AudioAdSdk::ShowAd(kIcon);
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(StatusOf(kIcon), AudioAdStatus::Idle);
    EXPECT_EQ(AudioAdSdk::ShowRequests().size(), 1u);  // recorded all the same
}

TEST_F(AudioAdTest, AShownAdComesOnTheNextFrameAndARemoveClosesItOnTheFrameAfter) {
    ReadyIcon();
    AudioAdSdk::ShowAd(kIcon);
    // The show takes the ad at once, but its callbacks wait for the next frame, so for the rest of
    // this frame the state is ahead of the journal.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(AudioAdSdk::IsAdAvailable(kIcon));  // used up by the show
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(journal, (Journal{"unavailable", "show", "impression AudioIconAd"}));
    EXPECT_EQ(StatusOf(kIcon), AudioAdStatus::Playing);
    AudioAdSdk::ShowAd(kIcon);  // up already: nothing new
    AudioAdSdk::RemoveAd(kIcon);
    // The ad counts as leaving from the call on, while the close is raised only in the next frame.
    EXPECT_EQ(StatusOf(kIcon), AudioAdStatus::Removing);
    journal.clear();
    engine::Runtime::StepFrames(1);
    // The next ad is fetched after the close (fill latency 0: the frame after).
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(journal, (Journal{"close Removed", "available"}));
    EXPECT_EQ(StatusOf(kIcon), AudioAdStatus::Idle);
    // The second show above, made while the ad was up, must not have been counted.
    EXPECT_EQ(AudioAdSdk::Placement(kIcon)->shows, 1);
}

TEST_F(AudioAdTest, AnAdRemovedInTheFrameItWasAskedStillComesBeforeItCloses) {
    ReadyIcon();
    AudioAdSdk::ShowAd(kIcon);
    // The remove doesn't cancel the waiting show. One frame raises both in order, so a game never
    // hears a close without its show. No "available" follows yet, as the next ad is fetched after
    // the close.
    AudioAdSdk::RemoveAd(kIcon);
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(journal, (Journal{"unavailable", "show", "impression AudioIconAd", "close Removed"}));
}

TEST_F(AudioAdTest, ARemoveWithNothingUpRaisesNothing) {
    ReadyIcon();
    AudioAdSdk::RemoveAd(kIcon);
    engine::Runtime::StepFrames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(AudioAdSdk::IsAdAvailable(kIcon));  // the ad is still there to show
}

TEST_F(AudioAdTest, CallsItCannotServeThrow) {
    StartSdk();
    EXPECT_THROW(AudioAdSdk::ShowAd("nowhere"), std::invalid_argument);
    EXPECT_THROW(AudioAdSdk::RemoveAd("nowhere"), std::invalid_argument);
    EXPECT_THROW(AudioAdSdk::LinkToAnchor("nowhere", anchor), std::invalid_argument);
    AudioAdSdk::CreateAudioIconAd(kIcon);
    engine::Runtime::StepFrames(1);
    // The show below needs an ad at hand, so that the missing anchor is what it trips over.
    ASSERT_TRUE(AudioAdSdk::IsAdAvailable(kIcon));
    EXPECT_THROW(AudioAdSdk::LinkToAnchor(kIcon, nullptr), std::invalid_argument);
    // EXPECT_THROW also accepts derived types, and std::invalid_argument is a std::logic_error, so
    // this check doesn't tell the two apart.
    EXPECT_THROW(AudioAdSdk::ShowAd(kIcon), std::logic_error);  // never linked
    EXPECT_TRUE(AudioAdSdk::IsAdAvailable(kIcon));              // and not used up
    // A linked anchor that is gone counts as none.
    AudioAdSdk::LinkToAnchor(kIcon, anchor);
    engine::Destroy(anchor->gameObject());
    // The frame lets the destruction take effect. The fixture's anchor must not be used after
    // this.
    engine::Runtime::StepFrames(1);
    EXPECT_THROW(AudioAdSdk::ShowAd(kIcon), std::logic_error);
}

// One row per placement type: the function that creates it, the type name its impression must
// carry, and whether playing to the end pays a reward.
struct PlayOutCase {
    const char* name;
    void (*create)(const std::string&);
    std::string type;
    bool rewarded;
};

class AudioAdPlayOutTest : public AudioAdTest, public ::testing::WithParamInterface<PlayOutCase> {};

TEST_P(AudioAdPlayOutTest, AnAdClosesByItselfOnceItsAudioHasPlayedAndOnlyRewardedOnesPay) {
    const PlayOutCase& c = GetParam();
    StartSdk();
    c.create("p");
    Record("p");
    // With no fill latency one frame brings the ad, which the show below uses up.
    engine::Runtime::StepFrames(1);
    AudioAdSdk::LinkToAnchor("p", anchor);
    AudioAdSdk::ShowAd("p");
    engine::Runtime::StepFrames(1);
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].placementId, "p");
    EXPECT_EQ(impressions[0].placementType, c.type);
    EXPECT_FALSE(impressions[0].transactionId.empty());
    // Drops the entries from the fill and the show, so that only the end of the ad is compared.
    journal.clear();
    // The ad lasts 10 s: at 9.8 s it still plays, and 9.8 + 0.4 = 10.2 s is past its end.
    engine::Runtime::StepSeconds(9.8);
    EXPECT_EQ(StatusOf("p"), AudioAdStatus::Playing);
    engine::Runtime::StepSeconds(0.4);
    Journal expected;
    // The reward comes before the close, so a game can still pay it out while it handles the ad.
    // The text is built with the same conversion as in the fixture.
    if (c.rewarded) expected.push_back("reward " + std::to_string(1.f));
    expected.push_back("close Finished");
    // The next ad arrives within the same 0.4 s step, because the fill latency is 0.
    expected.push_back("available");
    EXPECT_EQ(journal, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, AudioAdPlayOutTest,
    ::testing::Values(PlayOutCase{"icon", &AudioAdSdk::CreateAudioIconAd, "AudioIconAd", false},
                      PlayOutCase{"rewardedIcon", &AudioAdSdk::CreateRewardedAudioIconAd,
                                  "RewardedAudioIconAd", true},
                      PlayOutCase{"banner", &AudioAdSdk::CreateAudioBannerAd, "AudioBannerAd", false},
                      PlayOutCase{"rewardedBanner", &AudioAdSdk::CreateRewardedAudioBannerAd,
                                  "RewardedAudioBannerAd", true}),
    [](const ::testing::TestParamInfo<PlayOutCase>& info) { return std::string(info.param.name); });

TEST_F(AudioAdTest, WithoutALengthAnAdPlaysUntilRemoved) {
    auto settings = Quick();
    // A length of 0 means no end, not an immediate one: after 120 s the ad is still playing.
    settings.audioSeconds = 0;
    Start(settings);
    ReadyIcon();
    AudioAdSdk::ShowAd(kIcon);
    engine::Runtime::StepSeconds(120);
    EXPECT_EQ(StatusOf(kIcon), AudioAdStatus::Playing);
}

TEST_F(AudioAdTest, PlaybackHoldsWhilePausedAndGoesOnFromWhereItStopped) {
    ReadyIcon();
    AudioAdSdk::ShowAd(kIcon);
    engine::Runtime::StepFrames(1);
    engine::Runtime::StepSeconds(4);
    AudioAdSdk::OnApplicationPause(true);
    EXPECT_TRUE(AudioAdSdk::IsPaused());
    // Taken from the placement instead of assumed to be 4, since the exact figure depends on how
    // the frames add up.
    const double heldAt = AudioAdSdk::Placement(kIcon)->playedSeconds;
    // Longer than the 6 s left, so the ad would have finished here if playback had gone on.
    engine::Runtime::StepSeconds(20);
    EXPECT_DOUBLE_EQ(AudioAdSdk::Placement(kIcon)->playedSeconds, heldAt);
    EXPECT_EQ(StatusOf(kIcon), AudioAdStatus::Playing);
    AudioAdSdk::OnApplicationPause(false);
    // Counting on from about 4 s, 5.8 s more makes 9.8 and the last step makes 10.2, on either
    // side of the 10 s length.
    engine::Runtime::StepSeconds(5.8);
    EXPECT_EQ(StatusOf(kIcon), AudioAdStatus::Playing);
    engine::Runtime::StepSeconds(0.4);
    EXPECT_EQ(StatusOf(kIcon), AudioAdStatus::Idle);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "close Finished"), journal.end());
}

// Nothing posted before a reset reaches the handlers registered after it.
TEST_F(AudioAdTest, AResetDropsWhatWasUnderWay) {
    ReadyIcon();
    AudioAdSdk::ShowAd(kIcon);
    // The show's callbacks are still waiting for their frame at this point, and the reset has to
    // discard them together with the placement.
    AudioAdSdk::Reset();
    int starts = 0;
    AudioAdSdk::OnInitializationSuccess().AddListener([&] { ++starts; });
    // Enough frames for anything left in a queue to come out, which makes the zero and the empty
    // journal below meaningful.
    engine::Runtime::StepFrames(3);
    EXPECT_FALSE(AudioAdSdk::IsPlacementExist(kIcon));
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
