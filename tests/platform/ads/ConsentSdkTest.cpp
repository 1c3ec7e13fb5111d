#include "AdsFixture.h"
#include "engine/driver/ScriptSteps.h"
#include "engine/util/TestSupport.h"
#include "platform/ads/AdDriverSteps.h"

namespace {

using platform::AdsStandInSettings;
using platform::ConsentAnswerMode;
using platform::ConsentError;
using platform::ConsentFormMode;
using platform::ConsentSdk;
using platform::ConsentStatus;
using platform::ConsentUpdateMode;

class ConsentSdkTest : public AdsTest {
protected:
    // Update then form, as the game asks; the answers in order ("ok" or the error text).
    std::vector<std::string> RunConsent() {
        // Cleared because tests run this more than once; the size of the list tells how far the
        // current run got.
        answers.clear();
        auto note = [this](std::optional<ConsentError> error) { answers.push_back(error ? error->message : "ok"); };
        ConsentSdk::RequestConsentInfoUpdate({}, note);
        EXPECT_TRUE(answers.empty());  // never from inside the request
        engine::Runtime::StepUntil([&] { return !answers.empty(); }, 600);
        // A failed update ends the run with one entry, and the form is not asked for.
        if (answers.back() != "ok") return answers;
        ConsentSdk::LoadAndShowConsentFormIfRequired(note);
        // With the Ask mode the form waits for the player, so a visible form also ends the wait
        // and the list then holds only the update's ok.
        engine::Runtime::StepUntil([&] { return answers.size() == 2 || ConsentSdk::IsFormShowing(); }, 600);
        return answers;
    }
    std::vector<std::string> answers;
    static AdsStandInSettings With(ConsentUpdateMode update, ConsentFormMode form, ConsentAnswerMode answer) {
        AdsStandInSettings settings;
        settings.consent.update = update;
        settings.consent.form = form;
        settings.consent.answer = answer;
        return settings;
    }
};

TEST_F(ConsentSdkTest, UpdateAndFormSucceedFailOrNeedNothingBySetting) {
    struct Case {
        AdsStandInSettings settings;
        bool online;
        size_t answers;
        bool firstOk, secondOk;
        ConsentStatus status;
        bool canRequestAds;
    };
    // Being offline gives the same result as a failed update: one answer and status Unknown. A
    // failed form comes after a good update, so the status has already moved to Required and ads
    // stay barred.
    const Case cases[] = {
        {With(ConsentUpdateMode::Success, ConsentFormMode::Required, ConsentAnswerMode::Accept), true, 2, true, true,
         ConsentStatus::Obtained, true},
        {With(ConsentUpdateMode::Success, ConsentFormMode::NotRequired, ConsentAnswerMode::Accept), true, 2, true, true,
         ConsentStatus::NotRequired, true},
        {With(ConsentUpdateMode::Success, ConsentFormMode::Failure, ConsentAnswerMode::Accept), true, 2, true, false,
         ConsentStatus::Required, false},
        {With(ConsentUpdateMode::Failure, ConsentFormMode::Required, ConsentAnswerMode::Accept), true, 1, false, false,
         ConsentStatus::Unknown, false},
        {With(ConsentUpdateMode::Success, ConsentFormMode::Required, ConsentAnswerMode::Accept), false, 1, false, false,
         ConsentStatus::Unknown, false},
    };
    for (const auto& c : cases) {
        Start(c.settings);
        platform::Network::SetReachable(c.online);
        const auto got = RunConsent();
        ASSERT_EQ(got.size(), c.answers);
        EXPECT_EQ(got[0] == "ok", c.firstOk) << got[0];
        if (c.answers == 2) {
            EXPECT_EQ(got[1] == "ok", c.secondOk) << got[1];
        }
        EXPECT_EQ(ConsentSdk::Status(), c.status);
        EXPECT_EQ(ConsentSdk::CanRequestAds(), c.canRequestAds);
        EXPECT_FALSE(engine::Runtime::IsSuspended());
    }
}

TEST_F(ConsentSdkTest, ThePopupCoversTheAppUntilAnsweredAndTheAnswerIsKeptForTheNextLaunch) {
    engine::testing::TempDir dataDir;
    // Set before Start and left alone until the end, so the second launch below looks for the kept
    // answer in the same place as the first.
    platform::PlatformPaths::SetDataDirectory(dataDir.Path());
    Start(With(ConsentUpdateMode::Success, ConsentFormMode::Required, ConsentAnswerMode::Ask));
    RunConsent();
    ASSERT_TRUE(ConsentSdk::IsFormShowing());
    EXPECT_TRUE(engine::Runtime::IsSuspended());
    EXPECT_EQ(answers.size(), 1u);

    // Decline with the pointer: the button at the left of the popup.
    engine::Input::InjectPointer({355, 750}, true);
    engine::Runtime::StepFrames(1);
    engine::Input::InjectPointer({355, 750}, false);
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(ConsentSdk::IsFormShowing());
    EXPECT_FALSE(engine::Runtime::IsSuspended());
    engine::Runtime::StepFrames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "ok"}));  // the form's answer on a later frame
    EXPECT_EQ(ConsentSdk::Status(), ConsentStatus::Obtained);
    EXPECT_EQ(ConsentSdk::PersonalisedAdsAccepted(), false);
    EXPECT_EQ(ConsentSdk::StatusText(), "OBTAINED (declined)");
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));

    // The next launch: the kept answer needs no form.
    ConsentSdk::Reset();
    // Ask again, so a form would stay open and yield only one answer; two oks with no form showing
    // mean the kept answer was used.
    Start(With(ConsentUpdateMode::Success, ConsentFormMode::Required, ConsentAnswerMode::Ask));
    EXPECT_EQ(RunConsent(), (std::vector<std::string>{"ok", "ok"}));
    EXPECT_FALSE(ConsentSdk::IsFormShowing());
    EXPECT_EQ(ConsentSdk::Status(), ConsentStatus::Obtained);
    EXPECT_EQ(ConsentSdk::PersonalisedAdsAccepted(), false);
}

TEST_F(ConsentSdkTest, WithoutAWindowTheFormIsAcceptedUnlessTheSettingsSayOtherwise) {
    AdsStandInSettings settings;  // no answer set; the renderer is none
    Start(settings);
    EXPECT_EQ(RunConsent(), (std::vector<std::string>{"ok", "ok"}));
    EXPECT_EQ(ConsentSdk::PersonalisedAdsAccepted(), true);
    Start(With(ConsentUpdateMode::Success, ConsentFormMode::Required, ConsentAnswerMode::Decline));
    EXPECT_EQ(RunConsent(), (std::vector<std::string>{"ok", "ok"}));
    // The false also shows that the acceptance of the first run did not carry over into the
    // second.
    EXPECT_EQ(ConsentSdk::PersonalisedAdsAccepted(), false);
    EXPECT_FALSE(ConsentSdk::AnswerForm(true));  // no form on screen
}

TEST(AdDriverSteps, NetworkTogglesReachabilityAndAdCloseWaitsForAnAdThenFails) {
    engine::Runtime::Reset();
    platform::Platform::UseRecording();
    platform::UseAdsStandInSettings({});
    RegisterAdDriverSteps();
    // Builds a step from a command and its arguments: the factory registered for the command gets
    // the line and returns a tick function, empty when the arguments are refused. Find's result is
    // dereferenced at once, so RegisterAdDriverSteps has to come first.
    auto make = [](const std::string& command, std::vector<std::string> args) {
        engine::ScriptLine line;
        line.command = command;
        line.args = std::move(args);
        std::string error;
        auto tick = (*engine::ScriptSteps::Find(command))(line, error);
        return std::make_pair(tick, error);
    };
    auto [off, offError] = make("network", {"off"});
    ASSERT_TRUE(off) << offError;
    EXPECT_EQ(off().status, engine::StepResult::Done);
    EXPECT_FALSE(platform::Network::IsReachable());
    auto [on, onError] = make("network", {"on"});
    on();
    EXPECT_TRUE(platform::Network::IsReachable());
    EXPECT_FALSE(make("network", {"sideways"}).first);
    EXPECT_FALSE(make("ad_close", {"-1"}).first);

    auto [close, closeError] = make("ad_close", {"0.5"});
    ASSERT_TRUE(close) << closeError;
    int frames = 0;
    engine::StepResult result;
    // Each tick that reports Running is followed by one frame; the 600 limit keeps a step that
    // does not finish from hanging the test.
    while ((result = close()).status == engine::StepResult::Running && frames < 600) {
        engine::Runtime::StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(result.status, engine::StepResult::Failed);
    // 0.5 seconds at about 60 frames a second is 30, with one frame of slack for where the
    // deadline falls.
    EXPECT_NEAR(frames, 30, 1);  // half a second of the app clock
    // No fixture cleans up after this test, so it puts the global state back itself.
    platform::Network::Reset();
    platform::MediationSdk::Reset();
    engine::Runtime::Reset();
    platform::Platform::Reset();
    platform::ResetAdsStandInSettings();
}

}  // namespace
