// The splash start-up on the headless clock with the real master scene: consent, the bar and the
// counter, the end sequence and its timings, the app-open rule, a paused game, and a master scene that
// fails or takes far too long to load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MasterScene.h"
#include "app/UiRoot.h"
#include "app/splash/LoadingStartManager.h"
#include "app/splash/SplashScene.h"
#include "core/game_manager/GameManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UISystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "lobby/navigation/NavigationBar.h"
#include "platform/Platform.h"
#include "services/ads/AdManager.h"
#include "services/ads/CollabAdsSdk.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "ui/UiController.h"
#include "ui/lobby_list/UIChooseLevel.h"

namespace {

// Puts the process-wide state back to a first launch before each test. Tests start the splash with
// Launch or by loading its scene, then step frames until something changes; expected times are
// differences on the unscaled clock, counted from the consent answer.
class SplashTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        engine::Audio::Shutdown();
        engine::Audio::InitRecording();
        // Preferences in memory start empty, so a test is a first launch unless it sets a
        // preference itself.
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(99);
        engine::Clock::SetNow({2026, 12, 1, 10, 0, 0});
        engine::SceneManager::latencyFrames = 1;
        engine::UISystem::Reset();
        // The once-per-launch flags are statics and would otherwise carry over from an earlier
        // test in the same process, making the start-up skip its work.
        BrisvelRemoteConfig::ResetLaunchState();
        AnalyticsRevenueAds::ResetLaunchState();
        platform::StandInSettings settings;
        settings.analytics.synchronous = true;
        back = platform::Platform::UseRecording(settings);
        TalmorAdManager::ClearRecorded();
        AdManager::Instance().ClearRecorded();
        CollabAdsSdk::Reset();
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
        // Registration has to follow the clearing of the templates above, which would drop these
        // again.
        RegisterUiRootTemplate();
        RegisterSoundManagerTemplate();
        RegisterMasterScene();
        RegisterSplashScene(kMasterSceneKey);
    }
    void TearDown() override {
        // The sink captured this fixture, so it is removed first; a line logged later would write
        // into a destroyed object.
        engine::Log::SetSink(nullptr);
        engine::Log::SetEnabled(true);
        engine::Runtime::Reset();
        // Some tests stop game time, and a failed ASSERT can leave them before they restore it.
        engine::Time::timeScale = 1;
        engine::SceneManager::latencyFrames = 1;
        platform::Platform::Reset();
        engine::Audio::Shutdown();
        RegisterSplashScene(kMasterSceneKey);  // registered scenes outlive the reset
    }

    // Loads the splash as the app does and steps until the consent step has answered; the unscaled
    // time of that moment.
    double Launch() {
        engine::SceneManager::LoadSceneAsync(kSplashSceneKey, engine::LoadSceneMode::Single);
        // The ad manager's Init is taken as the sign that consent has answered. EXPECT is used
        // because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(engine::Runtime::StepUntil([] { return TalmorAdManager::CountOf("Init") == 1; }, 10));
        return engine::Time::unscaledTime;
    }
    static LoadingStartManager* Splash() { return LoadingStartManager::Instance.get(); }
    // Steps until the condition holds; the unscaled time then, or -1.
    static double TimeWhen(const std::function<bool()>& condition, int maxFrames = 2000) {
        // A time-out gives -1, which lies far from the times the tests compare with EXPECT_NEAR,
        // so a condition that never held fails there too.
        return engine::Runtime::StepUntil(condition, maxFrames) ? engine::Time::unscaledTime : -1;
    }
    // Counts frames at 60 a second, so it goes on stepping when the time scale is 0. Adding 0.5
    // rounds to the nearest frame: 4.9 s is 294 frames even if the product comes out just below
    // that.
    static void Seconds(double seconds) { engine::Runtime::StepFrames(static_cast<int>(seconds * 60 + 0.5)); }
    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Polled before the master scene exists, hence the null checks. Both the level list and the
    // navigation bar must be showing.
    static bool LobbyShown() {
        GameManager* game = GameManager::Instance.get();
        return game && game->uiController && game->uiController->UIChooseLevel->IsShow() &&
               game->uiController->NavigationBar->gameObject()->activeInHierarchy();
    }

    std::vector<std::string> logs;
    platform::RecordingBackends back;
};

// Changes become visible only on frame boundaries, so the expected times are given a tolerance in
// frames.
constexpr double kFrame = 1.0 / 60;

TEST_F(SplashTest, TheTimelineWithDefaults) {
    const double consent = Launch();
    LoadingStartManager* splash = Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(CollabAdsSdk::CountOf("UpdateConsentInfo"), 1);
    // This reference turns false once the object is destroyed, which is how the tests notice the
    // end of the fade. It is taken now, while the splash still holds its group.
    engine::Ref<engine::GameObject> canvas(splash->group->gameObject());

    // The master scene replaced the splash scene; the splash objects live on beside it.
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return GameManager::Instance.get() != nullptr; }, 10));
    EXPECT_TRUE(splash->finishLoading);
    // The splash scene is gone, yet the same manager and canvas remain, so they must have been
    // kept out of the scene's unloading.
    EXPECT_EQ(engine::SceneManager::GetSceneByKey(kSplashSceneKey), nullptr);
    EXPECT_EQ(Splash(), splash);
    EXPECT_TRUE(canvas);
    EXPECT_FALSE(LobbyShown()) << "nothing opens the lobby before the bar is done";

    // The counter ends at 3.5 s, ahead of the bar.
    const double counterDone = TimeWhen([&] { return splash->numberText->text == "999K"; });
    EXPECT_LE(counterDone - consent, 3.5 + kFrame);
    // The lobby opens when the fill reaches 0.9, so a smaller fill here proves that the counter
    // finished first.
    EXPECT_LT(splash->imgLoading->fillAmount, 0.9f);

    // The bar reaches 0.9 at 5 s: the lobby opens under the splash at once.
    const double lobbyOpened = TimeWhen([&] { return splash->isOpenDone; });
    EXPECT_NEAR(lobbyOpened - consent, 5.0, 1.5 * kFrame);
    EXPECT_TRUE(LobbyShown());
    // One opening so far; the count is read again at the end to catch a second one.
    EXPECT_EQ(GameManager::Instance->uiController->NavigationBar->listOpenCount, 1);
    EXPECT_TRUE(canvas) << "the splash still covers the lobby";
    EXPECT_TRUE(splash->objSpine->activeSelf());

    // One second on the character goes, then the bar completes and the splash fades out.
    const double spineHidden = TimeWhen([&] { return !splash->objSpine->activeSelf(); });
    // 5.0 s for the bar plus the one-second wait.
    EXPECT_NEAR(spineHidden - consent, 6.0, 1.5 * kFrame);
    EXPECT_EQ(TalmorAdManager::CountOf("InitCappingTime"), 0);
    const double faded = TimeWhen([&] { return !canvas; });
    // 6.0 s plus 0.2 s for completing the bar and fading. The tolerance is a frame wider than
    // before because more steps follow one another, and each may land a frame later.
    EXPECT_NEAR(faded - consent, 6.2, 2.5 * kFrame);
    EXPECT_EQ(TalmorAdManager::CountOf("InitCappingTime"), 1)
        << "the capping clocks start at the end of the fade";
    // The image may have been destroyed with the canvas; then there is no fill to read and 1 takes
    // its place.
    EXPECT_FLOAT_EQ(splash->imgLoading ? splash->imgLoading->fillAmount : 1.f, 1.f);

    Seconds(3);
    EXPECT_EQ(GameManager::Instance->uiController->NavigationBar->listOpenCount, 1) << "the lobby opens once";
    EXPECT_TRUE(LobbyShown());
    EXPECT_EQ(TalmorAdManager::CountOf("Init"), 1);
}

TEST_F(SplashTest, FirstLaunchShowsNoAppOpenAdAndMarksTheNextOne) {
    Launch();
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return Splash()->isOpenDone; }, 400));
    // With empty preferences "showAOA" is not set, so no ad is asked for. The launch then stores
    // 1, the value the next test begins with.
    EXPECT_EQ(AdManager::Instance().CountOf("ShowAOA"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("showAOA", 0), 1);
}

TEST_F(SplashTest, ALaterLaunchAsksForTheAppOpenAdOnceAtTheEndSequence) {
    engine::Prefs::SetInt("showAOA", 1);
    Launch();
    // 4.9 s is just short of the 5 s at which the bar reaches 0.9, so the ad must not have been
    // asked for yet. The 30 frames allowed next are half a second, enough to cross that point.
    Seconds(4.9);
    EXPECT_EQ(AdManager::Instance().CountOf("ShowAOA"), 0);
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return Splash()->isOpenDone; }, 30));
    EXPECT_EQ(AdManager::Instance().CountOf("ShowAOA"), 1);
    // Runs past the fade, so a second request from the end sequence would be counted.
    Seconds(3);
    EXPECT_EQ(AdManager::Instance().CountOf("ShowAOA"), 1);
}

TEST_F(SplashTest, TheAppOpenLoaderStartsTheSecondNetworkThenLoadsItsAd) {
    Launch();
    // Forgets what the launch itself recorded, so the single call expected below can only come
    // from LoadAppOpen.
    AppOpenAdManager::Instance().recordedCalls.clear();
    Splash()->LoadAppOpen();
    EXPECT_EQ(CollabAdsSdk::CountOf("Initialize"), 1);
    // The second network reports its start on a later frame, as SDK callbacks do.
    engine::Runtime::StepUntil([] { return !AppOpenAdManager::Instance().recordedCalls.empty(); }, 10);
    ASSERT_EQ(AppOpenAdManager::Instance().recordedCalls.size(), 1u);
    // Only the start of the record is compared; what follows "LoadAd:" is left open.
    EXPECT_EQ(AppOpenAdManager::Instance().recordedCalls[0].rfind("LoadAd:", 0), 0u);
    EXPECT_EQ(Splash()->appOpenAdManager, &AppOpenAdManager::Instance());
}

TEST_F(SplashTest, AtTimeScaleZeroTheCounterAndTheWaitHoldWhileTheBarGoesOn) {
    const double consent = Launch();
    LoadingStartManager* splash = Splash();
    engine::Ref<engine::GameObject> canvas(splash->group->gameObject());
    // A quarter second of game time brings the counter to "1K", the text it must hold through the
    // pause.
    Seconds(0.25);
    engine::Time::timeScale = 0;

    const double barDone = TimeWhen([&] { return splash->isOpenDone; });
    EXPECT_NEAR(barDone - consent, 5.0, 1.5 * kFrame) << "the bar runs on real time";
    // The bar stops at 0.9 because its last part comes after the one-second wait, which cannot
    // pass while game time stands still.
    EXPECT_FLOAT_EQ(splash->imgLoading->fillAmount, 0.9f);
    EXPECT_EQ(splash->numberText->text, "1K") << "the counter waits on game time";
    // Four real seconds are well over the one-second wait, so a wait on real time would have
    // hidden the character by now.
    Seconds(4);
    EXPECT_TRUE(splash->objSpine->activeSelf()) << "the one-second wait is game time";
    EXPECT_TRUE(canvas);
    EXPECT_EQ(splash->numberText->text, "1K");

    engine::Time::timeScale = 1;
    const double resumed = engine::Time::unscaledTime;
    const double spineHidden = TimeWhen([&] { return !splash->objSpine->activeSelf(); });
    // The full second is still to run, counted from the moment game time resumes: none of it was
    // used up during the pause.
    EXPECT_NEAR(spineHidden - resumed, 1.0, 1.5 * kFrame);
    const double faded = TimeWhen([&] { return !canvas; });
    // The remaining wait of 1.0 s plus the 0.2 s of bar and fade.
    EXPECT_NEAR(faded - resumed, 1.2, 2.5 * kFrame);
    // If the text object went with the canvas, an empty string is compared instead, which also
    // differs from "1K".
    EXPECT_NE(splash->numberText ? splash->numberText->text : "", "1K") << "the counter went on";
}

TEST_F(SplashTest, TheFadeRunsOnRealTimeToo) {
    const double consent = Launch();
    LoadingStartManager* splash = Splash();
    engine::Ref<engine::GameObject> canvas(splash->group->gameObject());
    // The 400 frames are about 6.7 s, enough to reach the 6.0 s at which the character is hidden.
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return !splash->objSpine->activeSelf(); }, 400));
    engine::Time::timeScale = 0;  // paused after the wait: the fade goes on regardless
    const double faded = TimeWhen([&] { return !canvas; });
    EXPECT_NEAR(faded - consent, 6.2, 2.5 * kFrame);
}

TEST_F(SplashTest, AMasterSceneThatFailsToLoadIsLoggedAndShownAndTheSplashStays) {
    // No scene is registered under this key, so the load has to fail. TearDown registers the
    // splash with the real key again for the tests that follow.
    RegisterSplashScene("NoSuchMasterScene");
    Launch();
    // Well past the 6.2 s a normal start takes, so the checks below show that the end sequence did
    // not finish in the meantime.
    Seconds(10);
    LoadingStartManager* splash = Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(Logged("did not load"));
    EXPECT_TRUE(splash->txtError->gameObject()->activeInHierarchy());
    EXPECT_TRUE(splash->group) << "the splash stays on screen with its message";
    EXPECT_FALSE(splash->isOpenDone);
    // The capping clocks start only at the end of the fade, which was never reached.
    EXPECT_EQ(TalmorAdManager::CountOf("InitCappingTime"), 0);
}

TEST_F(SplashTest, AMasterSceneThatTakesFarTooLongIsReportedAndALateLoadStillGoesOn) {
    // Launch is not used here: the delay has to be raised after the splash's own load is requested
    // and before the master scene's load begins. Raised earlier, it would hold back the splash as
    // well.
    engine::SceneManager::LoadSceneAsync(kSplashSceneKey, engine::LoadSceneMode::Single);
    engine::SceneManager::latencyFrames = 30 * 60;  // the master scene's load: 30 s
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return TalmorAdManager::CountOf("Init") == 1; }, 10));
    LoadingStartManager* splash = Splash();
    engine::Ref<engine::GameObject> canvas(splash->group->gameObject());

    Seconds(15);
    // The character goes at about 6 s even without a master scene; only the opening of the lobby
    // waits for the controller.
    EXPECT_FALSE(splash->objSpine->activeSelf()) << "the end sequence went on to its wait for the load";
    EXPECT_FALSE(splash->isOpenDone) << "no controller yet, no lobby";
    EXPECT_FALSE(splash->txtError->gameObject()->activeSelf()) << "not yet: the load may just be slow";
    // Brings the total to 20.1 s after consent, so the message has to appear somewhere between 15
    // s and there.
    Seconds(5.1);
    EXPECT_TRUE(splash->txtError->gameObject()->activeSelf());
    EXPECT_TRUE(Logged("still not loaded"));
    EXPECT_TRUE(canvas);

    engine::SceneManager::latencyFrames = 1;
    // About 10 s of the 30 s load are left at this point, so a limit of 15 s also leaves room for
    // the lobby, the bar and the fade.
    ASSERT_TRUE(engine::Runtime::StepUntil([&] { return !canvas; }, 15 * 60));
    // The message on screen is no dead end: once the late load is in, the same sequence runs
    // through to the lobby.
    EXPECT_TRUE(splash->finishLoading);
    EXPECT_TRUE(splash->isOpenDone) << "the lobby opens as soon as the controller exists";
    EXPECT_TRUE(LobbyShown());
}

}  // namespace
