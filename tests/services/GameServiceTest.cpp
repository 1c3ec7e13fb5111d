/*
 * Follows the service from creating itself through the dependency check to analytics being on or
 * staying off, and compares what reached the recording back ends. A passed check leads to
 * collection, the user properties and one remote fetch; a failed one leaves analytics and the
 * fetch untouched while attribution still gets its records. Most tests prepare preferences or back
 * ends, call StartAndSettle and then read the records. The back ends outlive a Restart, so counts
 * add up across launches unless a test clears back.
 */
#include <thread>

#include "ServiceFixture.h"
#include "engine/core/Scene.h"
#include "services/analytics/Analytics.h"

namespace {

using engine::testing::LogCapture;

class GameServiceTest : public ServiceTest {
protected:
    // Gives the value sent last, because the records may span several launches. The marker for a
    // property that was not sent keeps it apart from one sent with an empty value.
    std::string UserProperty(const std::string& name) const {
        auto found = back.analytics->UserProperties(name);
        return found.empty() ? "<none>" : found.back().value;
    }
};

TEST_F(GameServiceTest, StartUpSwitchesAnalyticsOnAndSendsTheUserProperties) {
    engine::Prefs::SetInt("_PLAYER_LEVEL_CURRENT_LEVEL", 4);
    engine::Prefs::SetInt("uertype", 3);
    ASSERT_TRUE(StartAndSettle());

    EXPECT_TRUE(Service().FirebaseInitialized);
    EXPECT_EQ(UserProperty("days_playing"), "1");
    EXPECT_EQ(UserProperty("install_version"), "1.0.66");
    // One more than the stored level: 4 is reported as 5.
    EXPECT_EQ(UserProperty("level_reach"), "5");
    EXPECT_EQ(UserProperty("user_type"), "USER_WATCH_10_INTER");
    // Flattens each record to kind, colon, name and value, with nothing between the last two.
    // Comparing the whole list checks the order and also that nothing else was sent.
    std::vector<std::string> kinds;
    for (const auto& record : back.analytics->records)
        kinds.push_back(record.kind + ":" + record.name + record.value);
    // Collection goes on before the properties; the visit timeout of 30 minutes after them.
    EXPECT_EQ(kinds, (std::vector<std::string>{
                         "collection_enabled:true", "user_property:days_playing1",
                         "user_property:install_version1.0.66", "user_property:level_reach5",
                         "user_property:user_typeUSER_WATCH_10_INTER", "session_timeout:1800"}));
    // One fetch per launch, with the 3-hour cache expiry.
    EXPECT_EQ(back.remoteConfig->fetchRequests, std::vector<double>{3 * 3600.0});
    EXPECT_TRUE(BrisvelRemoteConfig::InitSuccess);
    // The revenue reporter has both ids.
    EXPECT_EQ(AnalyticsRevenueAds::AppsflyerID, "test-attribution-device");
    EXPECT_EQ(AnalyticsRevenueAds::FirebaseID, "test-analytics-instance");
}

// A stored level at the top of the range (a damaged or edited save) is the last level reached, not
// one past it wrapped to a negative number.
TEST_F(GameServiceTest, TheLevelReachedOfAStoredLevelAtTheLimitSticksThere) {
    engine::Prefs::SetInt("_PLAYER_LEVEL_CURRENT_LEVEL", 2147483647);
    ASSERT_TRUE(StartAndSettle());
    EXPECT_EQ(UserProperty("level_reach"), "2147483647");
}

TEST_F(GameServiceTest, UserTypeFollowsTheStoredPlayerType) {
    const std::pair<int, std::string> cases[] = {
        {0, "USER_FREE"},
        {2, "USER_WATCH_5_VIDEO"},
        {3, "USER_WATCH_10_INTER"},
        {4, "USER_SUPER_ADS"},
        {1, "<none>"},
        {7, "<none>"},
    };
    for (const auto& [stored, expected] : cases) {
        engine::Prefs::SetInt("uertype", stored);
        // The records of the case before have to go. Otherwise stored type 1, which sends nothing,
        // would read back the USER_SUPER_ADS of the case ahead of it.
        back = {};
        Restart();
        ASSERT_TRUE(StartAndSettle());
        EXPECT_EQ(UserProperty("user_type"), expected) << "stored " << stored;
    }
}

TEST_F(GameServiceTest, InstallVersionIsSentOnceAcrossRestarts) {
    ASSERT_TRUE(StartAndSettle());
    EXPECT_EQ(back.analytics->UserProperties("install_version").size(), 1u);
    // The mark is a stored preference, which is why the next launch knows that the version has
    // gone out.
    EXPECT_EQ(engine::Prefs::GetInt("set_install_version", 0), 1);

    Restart();
    ASSERT_TRUE(StartAndSettle());
    // The back ends keep the first launch's record, so a count of 1 means that the second launch
    // added none.
    EXPECT_EQ(back.analytics->UserProperties("install_version").size(), 1u);
    EXPECT_EQ(back.analytics->UserProperties("days_playing").size(), 2u);  // the others go every start
}

TEST_F(GameServiceTest, ADroppedInstallVersionIsNotMarkedSent) {
    // Raised before the service is ready: dropped, so it must not count as sent.
    Analytics::SetInstallVersion("1.0.66");
    EXPECT_EQ(engine::Prefs::GetInt("set_install_version", 0), 0);
    // Start-up sends the version itself, and the mark is set only now that it has reached
    // analytics.
    ASSERT_TRUE(StartAndSettle());
    EXPECT_EQ(UserProperty("install_version"), "1.0.66");
    EXPECT_EQ(engine::Prefs::GetInt("set_install_version", 0), 1);
}

TEST_F(GameServiceTest, AFailedDependencyCheckKeepsAnalyticsOffForTheWholeRun) {
    struct Case {
        const char* label;
        bool throws;
        const char* log;
    };
    const Case cases[] = {{"unavailable", false, "firebase Ready  Error"},
                          {"request throws", true, "firebase Ready Error: "}};
    for (const auto& c : cases) {
        back = {};
        // Both values differ from the defaults passed below, 99 against 30 and false against true,
        // so a remote value that got through would show.
        SetRemote({{"config_capping_time_inter_ads", "99"}, {"config_off_fire_old_event", "false"}});
        auto failing = Deterministic();
        failing.analytics.dependencyResult = platform::DependencyStatus::UnavailableOther;
        // The check can fail in two ways, by reporting a bad status or by throwing when it is
        // requested. Each has its own log text, and both must end in the Error state.
        failing.analytics.dependencyCheckThrows = c.throws;
        Restart(failing);
        LogCapture logs;
        ASSERT_TRUE(StartAndSettle()) << c.label;
        EXPECT_EQ(Service().firebaseReady(), VerifyFirebase::Error) << c.label;
        EXPECT_FALSE(Service().FirebaseInitialized);
        EXPECT_NE(logs.Text().find(c.log), std::string::npos) << c.label << ": " << logs.Text();

        const ImpressionData impression{"VN", "net", "unit", "inter", 0.01, "INTER"};
        Analytics::LogEventLevelWin(1, 2.0, "NORMAL");
        Analytics::LogEventByNameMKT("event_played_games_2");
        Analytics::LogEndGameWin(1);
        Analytics::SetLevelReach("3");
        Analytics::LogEventStampAF(5);
        // Twenty calls give the ten revenue records expected below, and the count of attribution
        // events stays at two.
        for (int i = 0; i < 10; ++i) {
            AnalyticsRevenueAds::SendEvent(impression);
            AnalyticsRevenueAds::SendEventAdsInter(impression);
        }
        // Gives delayed work time to run, so that the empty records below are not merely read too
        // early.
        engine::Runtime::StepSeconds(2);

        EXPECT_TRUE(back.analytics->records.empty()) << c.label << ": " << back.analytics->records.size();
        EXPECT_EQ(Service().keptCount(), 0u) << c.label << ": a service that will not start keeps nothing";
        EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("config_capping_time_inter_ads", 30), 30);
        EXPECT_TRUE(BrisvelRemoteConfig::GetBoolConfig("config_off_fire_old_event", true));
        EXPECT_TRUE(back.remoteConfig->fetchRequests.empty());
        EXPECT_EQ(back.attribution->OfKind("event").size(), 2u);
        EXPECT_EQ(back.attribution->OfKind("ad_revenue").size(), 10u);
        // Still unmarked, so a later launch whose check passes can send the version.
        EXPECT_EQ(engine::Prefs::GetInt("set_install_version", 0), 0);
    }
}

TEST_F(GameServiceTest, TheCheckCompletesOnAWorkerThreadAfterItsLatency) {
    Launch(Threaded(1.0));
    // Atomic because the callback writes it on a worker thread while the test reads it on the main
    // one.
    std::atomic<bool> onWorker{false};
    const auto mainThread = std::this_thread::get_id();
    // The service's own check, and a second one that tells which thread completes it.
    GameService::Instance();
    platform::Platform::Analytics().CheckAndFixDependenciesAsync(
        [&](platform::DependencyStatus) { onWorker = std::this_thread::get_id() != mainThread; });
    // Just short of the 1.0 s latency, so the state must still be Verifying.
    engine::Runtime::StepSeconds(0.9);
    EXPECT_EQ(Service().firebaseReady(), VerifyFirebase::Verifying);
    EXPECT_FALSE(Service().FirebaseInitialized);
    ASSERT_TRUE(StartService());
    EXPECT_GE(engine::Clock::Monotonic(), 1.0);
    EXPECT_EQ(Service().firebaseReady(), VerifyFirebase::Done);
    // The second check was requested after the service's own and may end later. Waiting for it
    // also keeps the locals its callback refers to alive until it has run.
    EXPECT_TRUE(engine::Runtime::StepUntil([&] { return onWorker.load(); }));
}

TEST_F(GameServiceTest, TheServiceCreatesItselfOnceAndKeepsAcrossSceneLoads) {
    GameService* first = GameService::Instance();
    EXPECT_EQ(GameService::Instance(), first);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "GameService");
    EXPECT_EQ(first->gameObject()->sceneId(), engine::SceneManager::kDontDestroyOnLoadScene);

    // A second copy placed by hand removes itself.
    auto* copy = engine::GameObject::Create("GameService copy");
    auto* duplicate = copy->AddComponent<GameService>();
    // The reference turns false once its object is destroyed, whereas the raw pointer would dangle
    // after the frame below and could not be tested.
    engine::Ref<GameService> duplicateRef(duplicate);
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(duplicateRef);
    EXPECT_EQ(GameService::Instance(), first);
}

}  // namespace
