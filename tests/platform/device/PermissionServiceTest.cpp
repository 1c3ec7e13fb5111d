// The system permission dialog: it covers and suspends the app, answers by setting, click or driver,
// and its answer reaches the caller only after the app has resumed.
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "platform/device/DeviceFixture.h"

using platform::PermissionAnswer;
namespace permission = platform::permission;

namespace {

// Records the order in which the resume notice and the answer arrive.
struct Witness : engine::Behaviour {
    // Not owned. It has to be set before the app is first suspended, because OnApplicationPause
    // writes through it without a null check.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
};

struct Answers {
    std::vector<std::string> log;
    // Both callbacks capture this object by address, so it must outlive every request it is passed
    // to. The first callback is the grant, the second the denial.
    platform::PermissionCallbacks Callbacks() {
        return {[this](const std::string& p) { log.push_back("granted " + p); },
                [this](const std::string& p) { log.push_back("denied " + p); }};
    }
};

class PermissionServiceTest : public DeviceTest {};

TEST_F(PermissionServiceTest, TheDialogSuspendsTheAppAndTheAnswerComesAfterTheResume) {
    Answers answers;
    // The witness writes into the same list as the callbacks, so one comparison checks the order
    // of pause, resume and answer.
    engine::GameObject::Create("witness")->AddComponent<Witness>()->log = &answers.log;
    Permissions().RequestUserPermission(permission::kCamera, answers.Callbacks());
    EXPECT_TRUE(Permissions().IsDialogShowing());
    EXPECT_TRUE(engine::Runtime::IsSuspended());
    EXPECT_EQ(answers.log, std::vector<std::string>{"pause"});

    // Half a second on the monotonic clock (the default dialog time), during which no game time passes.
    const double gameTime = engine::Time::time;
    // Twenty frames of 1/60 s are about 0.33 s, short of the half second, so the dialog must still
    // be up.
    Step(20);
    EXPECT_TRUE(engine::Runtime::IsSuspended());
    EXPECT_EQ(engine::Time::time, gameTime);
    ASSERT_TRUE(SettleDialogs());
    // The answer may need one more frame after the dialog has gone, since it is handed over only
    // once the app runs again.
    Step();
    EXPECT_EQ(answers.log, (std::vector<std::string>{"pause", "resume", "granted " + permission::kCamera}));
    // The short name finds the grant that was requested through the constant.
    EXPECT_TRUE(Permissions().HasUserAuthorizedPermission("camera"));
}

TEST_F(PermissionServiceTest, AnswersBySettingAndADeniedPermissionIsAskedAgain) {
    struct Case {
        PermissionAnswer answer;
        bool granted;
    };
    for (const Case c : {Case{PermissionAnswer::Grant, true}, Case{PermissionAnswer::Deny, false}}) {
        SCOPED_TRACE(c.granted ? "grant" : "deny");
        // An entry for a single permission, which takes precedence over the general answer.
        settings.permissions.answers[permission::kMicrophone] = c.answer;
        // Puts the changed settings into effect. The dialog count starts again with it: the deny
        // pass expects 2 dialogs, not the 3 it would see if the grant pass still counted.
        UseDevice(settings);
        Answers answers;
        Permissions().RequestUserPermission("microphone", answers.Callbacks());
        ASSERT_TRUE(SettleDialogs());
        Step();
        EXPECT_EQ(answers.log,
                  std::vector<std::string>{(c.granted ? "granted " : "denied ") + permission::kMicrophone});
        EXPECT_EQ(Permissions().HasUserAuthorizedPermission(permission::kMicrophone), c.granted);
        // Asked again: a granted permission answers at once, a denied one shows the dialog again.
        Permissions().RequestUserPermission(permission::kMicrophone, answers.Callbacks());
        EXPECT_EQ(Permissions().IsDialogShowing(), !c.granted);
        // The count covers both requests. With a grant only the first one needed a dialog, so it
        // stays at 1; with a denial each request showed its own, which makes 2.
        EXPECT_EQ(Permissions().DialogsShown(), c.granted ? 1 : 2);
        ASSERT_TRUE(SettleDialogs());
        Step();
        // Both requests are answered through their callbacks, including the one that needed no
        // dialog.
        EXPECT_EQ(answers.log.size(), 2u);
    }
}

TEST_F(PermissionServiceTest, AskWaitsForTheAllowButtonOrTheDriver) {
    settings.permissions.answer = PermissionAnswer::Ask;
    UseDevice(settings);
    // Input has to be installed before the pointer events below are injected.
    engine::Input::EnsureInstalled();
    Answers answers;
    Permissions().RequestUserPermission(permission::kCamera, answers.Callbacks());
    // 120 frames are two seconds, four times the default dialog time, so this shows that "ask"
    // does not answer itself after a while.
    Step(120);
    EXPECT_TRUE(Permissions().IsDialogShowing());
    // The Allow button sits at (560..950, 740..870) reference pixels; the test screen is 1080 x 1920.
    engine::Input::InjectPointer({750, 800}, true);
    Step();
    // The release comes a frame after the press, so that the button sees the pointer go down and
    // then up at the same spot.
    engine::Input::InjectPointer({750, 800}, false);
    Step(2);
    EXPECT_FALSE(Permissions().IsDialogShowing());
    EXPECT_EQ(answers.log, std::vector<std::string>{"granted " + permission::kCamera});

    Permissions().RequestUserPermission(permission::kNotifications, answers.Callbacks());
    // The return value tells whether there was a dialog to answer, so a driver can notice that it
    // came too late.
    EXPECT_TRUE(Permissions().AnswerDialog(false));
    EXPECT_FALSE(Permissions().AnswerDialog(false));  // nothing is up any more
    Step();
    EXPECT_EQ(answers.log.back(), "denied " + permission::kNotifications);
}

TEST_F(PermissionServiceTest, RequestsWhileADialogIsUpWaitTheirTurn) {
    Answers answers;
    Permissions().RequestUserPermission(permission::kCamera, answers.Callbacks());
    Permissions().RequestUserPermission(permission::kMicrophone, answers.Callbacks());
    // The second request neither replaces the first dialog nor is dropped.
    EXPECT_EQ(Permissions().ShowingPermission(), permission::kCamera);
    // One call and one further frame are enough for both dialogs, the waiting one included.
    ASSERT_TRUE(SettleDialogs());
    Step();
    EXPECT_EQ(Permissions().DialogsShown(), 2);
    EXPECT_EQ(answers.log, (std::vector<std::string>{"granted " + permission::kCamera,
                                                     "granted " + permission::kMicrophone}));
    // Requests are listed in the order in which they were made, not by when they were answered.
    EXPECT_EQ(Permissions().Requests(),
              (std::vector<std::string>{permission::kCamera, permission::kMicrophone}));
}

TEST_F(PermissionServiceTest, GrantsAreRememberedAcrossLaunchesUntilTakenBack) {
    // This comes before the request, so that the grant is stored where the relaunch will look for
    // it.
    UseDataDirectory();
    // The callbacks are optional; a caller may ask and look at the result later.
    Permissions().RequestUserPermission(permission::kCamera);
    ASSERT_TRUE(SettleDialogs());
    Relaunch();
    EXPECT_TRUE(Permissions().HasUserAuthorizedPermission(permission::kCamera));
    EXPECT_FALSE(Permissions().HasUserAuthorizedPermission(permission::kMicrophone));

    // Setting the answer to Deny also withdraws a grant already given, at once and without a new
    // request.
    Permissions().SetAnswer("camera", PermissionAnswer::Deny);  // the driver's `permission deny camera`
    EXPECT_FALSE(Permissions().HasUserAuthorizedPermission(permission::kCamera));
    // The second relaunch shows that the withdrawal was stored as well, and not just held in
    // memory.
    Relaunch();
    EXPECT_FALSE(Permissions().HasUserAuthorizedPermission(permission::kCamera));
}

TEST_F(PermissionServiceTest, AnUnreadableStoreAsksEverythingAgain) {
    UseDataDirectory();
    // The closing brace is missing, so this is not valid JSON. It is written before the relaunch,
    // which is when the store is read.
    std::ofstream(dir / "permissions.json") << "{\"granted\": 7";
    engine::testing::LogCapture logs;
    Relaunch();
    EXPECT_FALSE(Permissions().HasUserAuthorizedPermission(permission::kCamera));
    EXPECT_NE(logs.Text().find("permissions.json"), std::string::npos);
}

}  // namespace
