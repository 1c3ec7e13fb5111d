// The device's driver steps, as a script line builds and runs them.
#include "engine/driver/ScriptSteps.h"
#include "platform/device/DeviceDriverSteps.h"
#include "platform/device/DeviceFixture.h"

namespace {

using engine::StepResult;

// Takes a script line along the path a driver script would: parse it, look up its command's
// factory, build the tick, and run it against the device that DeviceTest set up.
class DeviceDriverStepsTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Build() finds factories by command name, so the steps must be registered before a test
        // builds a line.
        RegisterDeviceDriverSteps();
    }
    // Builds the step from a line; null and the error when the line is malformed.
    static engine::StepTick Build(const std::string& text, std::string& error) {
        std::string parseError;
        auto lines = engine::ParseScript(text, parseError);
        // The helper returns a value, so a fatal ASSERT cannot be used here. If parsing gave no
        // line, at(0) below throws instead of reading past the end.
        EXPECT_EQ(lines.size(), 1u) << parseError;
        const auto* factory = engine::ScriptSteps::Find(lines.at(0).command);
        EXPECT_TRUE(factory) << text;
        return factory ? (*factory)(lines[0], error) : nullptr;
    }
    // Ticks the step once, so Done means that it finished on its first tick. A line that does not
    // build counts as Failed.
    static StepResult::Status Run(const std::string& text) {
        std::string error;
        auto tick = Build(text, error);
        EXPECT_TRUE(tick) << text << ": " << error;
        return tick ? tick().status : StepResult::Failed;
    }
};

TEST_F(DeviceDriverStepsTest, MalformedLinesAreRefusedWithAReason) {
    // Covers missing arguments, unknown words and numbers that are not accepted, such as a level
    // of 1.5, a rotation of 45 and a count of -1. These lines still parse; it is the factory that
    // refuses them.
    for (const char* line :
         {"permission", "permission maybe camera", "permission deny telepathy", "permission answer later",
          "mic", "mic loud", "mic 1.5", "camera rotation 45", "camera mirrored yes", "camera",
          "expect_notifications", "expect_notifications -1"}) {
        std::string error;
        EXPECT_FALSE(Build(line, error)) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST_F(DeviceDriverStepsTest, PermissionDenyTakesBackAndAnswersLaterDialogs) {
    settings.permissions.grantedAtStart = {platform::permission::kCamera, platform::permission::kMicrophone};
    // SetUp() has already started the device with default settings, so the grants take effect only
    // when the services are started again.
    UseDevice(settings);
    EXPECT_EQ(Run("permission deny camera"), StepResult::Done);
    EXPECT_FALSE(Permissions().HasUserAuthorizedPermission(platform::permission::kCamera));
    EXPECT_TRUE(Permissions().HasUserAuthorizedPermission(platform::permission::kMicrophone));
    // Asking again shows that the denial also answers later dialogs: this one closes by itself and
    // the permission stays refused.
    Permissions().RequestUserPermission(platform::permission::kCamera);
    ASSERT_TRUE(SettleDialogs());
    EXPECT_FALSE(Permissions().HasUserAuthorizedPermission(platform::permission::kCamera));

    EXPECT_EQ(Run("permission deny"), StepResult::Done);  // every permission
    EXPECT_FALSE(Permissions().HasUserAuthorizedPermission(platform::permission::kMicrophone));

    EXPECT_EQ(Run("permission ask"), StepResult::Done);
    Permissions().RequestUserPermission(platform::permission::kNotifications);
    // After "permission ask" a dialog waits for an explicit answer, so it must still be up after
    // 120 frames.
    Step(120);
    EXPECT_TRUE(Permissions().IsDialogShowing());
    EXPECT_EQ(Run("permission answer allow"), StepResult::Done);
    EXPECT_TRUE(Permissions().HasUserAuthorizedPermission(platform::permission::kNotifications));
    EXPECT_EQ(Run("permission answer deny"), StepResult::Failed);  // nothing is up
}

TEST_F(DeviceDriverStepsTest, MicAndCameraSteps) {
    auto clip = platform::Device::Microphone().Start("", true, 5, 44100);
    // The recording is already running, so this also shows that a new level reaches a clip in
    // progress.
    EXPECT_EQ(Run("mic 0.6"), StepResult::Done);
    Step(3);
    const int position = platform::Device::Microphone().GetPosition("");
    ASSERT_GT(position, 0);
    // GetPosition() is where the next sample goes, so the newest one is just before it; the check
    // above keeps that index from being -1. The absolute value is compared because a sample may be
    // negative.
    EXPECT_FLOAT_EQ(std::fabs(clip->Sample(position - 1)), 0.6f);

    EXPECT_EQ(Run("camera rotation 270"), StepResult::Done);
    EXPECT_EQ(Run("camera mirrored on"), StepResult::Done);
    // The feed is created after both steps and never played, yet it reports the new rotation and
    // mirroring.
    auto feed = platform::Device::Cameras().CreateFeed("", 1920, 1080);
    EXPECT_EQ(feed->videoRotationAngle(), 270);
    EXPECT_TRUE(feed->videoVerticallyMirrored());
}

TEST_F(DeviceDriverStepsTest, ExpectNotificationsCountsTheScheduled) {
    Notifications().RegisterNotificationChannel({"c", "C", "c"});
    platform::DeviceNotification n;
    n.Title = "Later";
    // A minute ahead of the wall clock, so the notification is still waiting when the step counts
    // it.
    n.FireTime = engine::DateTime::FromUnixLocal(engine::Clock::NowUnix() + 60);
    Notifications().SendNotification(n, "c");
    EXPECT_EQ(Run("expect_notifications 1"), StepResult::Done);
    std::string error;
    // A wrong count is still a well-formed line: it builds, and fails when ticked. The tick is
    // called directly because Run() drops the message, which has to name what was scheduled.
    auto wrong = Build("expect_notifications 2", error);
    const auto result = wrong();
    EXPECT_EQ(result.status, StepResult::Failed);
    EXPECT_NE(result.message.find("\"Later\""), std::string::npos) << result.message;
}

}  // namespace

TEST_F(DeviceDriverStepsTest, MicNoneLeavesNoDeviceUntilTheNextLevel) {
    auto& mic = platform::Device::Microphone();
    EXPECT_EQ(Run("mic 0.3"), StepResult::Done);
    auto clip = mic.Start("", true, 5, 44100);
    ASSERT_TRUE(clip);
    // Taking the microphone away also ends the recording in progress, and the device stays gone
    // until a line sets a level again.
    EXPECT_EQ(Run("mic none"), StepResult::Done);
    EXPECT_TRUE(mic.devices().empty());
    EXPECT_FALSE(mic.IsRecording(""));
    EXPECT_FALSE(mic.Start("", true, 5, 44100));  // nothing to record from
    Step(3);

    EXPECT_EQ(Run("mic 0.5"), StepResult::Done);
    ASSERT_EQ(mic.devices().size(), 1u);
    // The earlier recording does not resume when the device returns, so a new one is started.
    auto again = mic.Start("", true, 5, 44100);
    ASSERT_TRUE(again);
    Step(3);
    const int position = mic.GetPosition("");
    ASSERT_GT(position, 0);
    EXPECT_FLOAT_EQ(std::fabs(again->Sample(position - 1)), 0.5f);
}
