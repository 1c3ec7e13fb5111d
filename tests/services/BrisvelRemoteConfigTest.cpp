/*
 * Exercises the typed getters over the remote values and over a second table kept in a preference,
 * mostly through a whole service start against recording back ends. A test fills the remote side
 * with SetRemote, starts the service and reads after Settle, because a getter gives the caller's
 * default until the defaults are accepted and the fetched values activated. Restart is a new
 * launch that keeps the back ends' cache, which lets the tests tell persisted, cached and freshly
 * fetched values apart.
 */
#include "ServiceFixture.h"

namespace {

using engine::testing::LogCapture;

class BrisvelRemoteConfigTest : public ServiceTest {};

TEST(BrisvelRemoteConfigParse, NumbersParseStrictly) {
    // The whole text has to be one decimal number: a space, a tail, a second sign or a hex prefix
    // gives no value instead of the leading digits. The lowest int is written as a subtraction
    // because 2147483648 does not fit a 32-bit int, so its negation would have a wider type.
    const std::pair<const char*, std::optional<int>> ints[] = {
        {"30", 30},
        {"-7", -7},
        {"+5", 5},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},  // one past the 32-bit range
        {"99999999999", std::nullopt},
        {"12abc", std::nullopt},
        {"1.5", std::nullopt},
        {" 4", std::nullopt},
        {"4 ", std::nullopt},
        {"", std::nullopt},
        {"+-3", std::nullopt},
        {"true", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : ints)
        EXPECT_EQ(BrisvelRemoteConfig::ParseInt(text), expected) << text;

    // The words nan and inf are refused although common float parsers take them, and a comma is no
    // decimal point. The expected numbers are exact in binary, so plain equality is enough below.
    const std::pair<const char*, std::optional<float>> floats[] = {
        {"1.5", 1.5f},         {"-0.25", -0.25f},     {"3", 3.f},
        {"1e3", 1000.f},       {"+2.5", 2.5f},        {"1e39", std::nullopt},  // beyond float
        {"nan", std::nullopt}, {"inf", std::nullopt}, {"1.5x", std::nullopt},
        {"", std::nullopt},    {"1,5", std::nullopt}, {"+-1.5", std::nullopt},
    };
    for (const auto& [text, expected] : floats)
        EXPECT_EQ(BrisvelRemoteConfig::ParseFloat(text), expected) << text;
}

TEST_F(BrisvelRemoteConfigTest, ActiveValuesAreReadStrictlyWithTheCallersDefault) {
    SetRemote({{"good_int", "45"},
               {"words", "forty"},
               {"overflow", "4294967296"},
               {"trailing", "12px"},
               {"flag_false", "false"},
               {"flag_one", "1"},
               {"flag_odd", "maybe"},
               {"ratio", "0.75"},
               {"title", "Spring"}});
    ASSERT_TRUE(StartAndSettle());
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("good_int", 30), 45);
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("words", 30), 30);
    // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits; getting 30 shows that it
    // was refused.
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("overflow", 30), 30);
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("trailing", 30), 30);
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("absent", 30), 30);
    EXPECT_FALSE(BrisvelRemoteConfig::GetBoolConfig("flag_false", true));
    EXPECT_TRUE(BrisvelRemoteConfig::GetBoolConfig("flag_one", false));
    // Read with both defaults, since one alone could not tell a fallback from a fixed answer for
    // unknown words.
    EXPECT_TRUE(BrisvelRemoteConfig::GetBoolConfig("flag_odd", true));
    EXPECT_FALSE(BrisvelRemoteConfig::GetBoolConfig("flag_odd", false));
    EXPECT_FLOAT_EQ(BrisvelRemoteConfig::GetFloatConfig("ratio", 1.f), 0.75f);
    EXPECT_FLOAT_EQ(BrisvelRemoteConfig::GetFloatConfig("words", 1.f), 1.f);
    EXPECT_EQ(BrisvelRemoteConfig::GetStringConfig("title", "none"), "Spring");
    EXPECT_EQ(BrisvelRemoteConfig::GetStringConfig("absent", "none"), "none");
}

TEST_F(BrisvelRemoteConfigTest, AGetterGivesTheDefaultUntilTheValuesAreActivated) {
    SetRemote({{"config_level_show_inter_ad", "9"}});
    auto slow = Deterministic();
    // The half second of latency holds the completions back, so the getter can be read between the
    // stages: started, fetched, activated.
    slow.remoteConfig.latencySeconds = 0.5;
    Launch(slow);
    ASSERT_TRUE(StartService());
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("config_level_show_inter_ad", 4),
              4);  // defaults not accepted
    // InitSuccess turns true while activation is still outstanding, so it does not mean that the
    // remote values can be read. Settle waits for that.
    ASSERT_TRUE(engine::Runtime::StepUntil([] { return BrisvelRemoteConfig::InitSuccess; }));
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("config_level_show_inter_ad", 4), 4);  // fetched, not active
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("config_level_show_inter_ad", 4), 9);
}

TEST_F(BrisvelRemoteConfigTest, ActiveValuesPersistButAGetterWaitsForTheDefaultsToBeAccepted) {
    SetRemote({{"config_level_show_inter_ad", "9"}});
    ASSERT_TRUE(StartAndSettle());

    // With nothing left on the remote side, a 9 in the next launch can only come from the values
    // the back end kept.
    back.remoteConfig->remote.reset();  // the next launch is offline
    auto slow = Deterministic();
    slow.remoteConfig.latencySeconds = 0.5;
    Restart(slow);
    ASSERT_TRUE(StartService());
    // The kept 9 is already active here, yet the getter answers 4 because this launch's defaults
    // are still on their way.
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("config_level_show_inter_ad", 4), 4);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("config_level_show_inter_ad", 4), 9);
}

TEST_F(BrisvelRemoteConfigTest, AFetchThatDoesNotSucceedKeepsTheValuesActiveBeforeIt) {
    struct Case {
        platform::FetchMode mode;
        const char* log;
    };
    const Case cases[] = {
        {platform::FetchMode::Failure, "Fetch failed for unknown reason"},
        {platform::FetchMode::Throttled, "Fetch throttled until 20"},
        {platform::FetchMode::Pending, "Latest Fetch call still pending."},
    };
    for (const auto& c : cases) {
        // Each case begins with empty back ends and the original clock, so the cached value and
        // fetch time of the case before cannot decide this one. SetRemote writes into these new
        // back ends, so it has to follow this line.
        back = {};
        nowUnix = kStartUnix;
        SetRemote({{"MB_lock_limit", "5"}});
        Restart();
        ASSERT_TRUE(StartAndSettle());
        ASSERT_EQ(BrisvelRemoteConfig::GetIntConfig("MB_lock_limit", 2), 5);

        SetRemote({{"MB_lock_limit", "8"}});
        // 4 hours are 14400 s against an expiry of 10800 s. Inside the expiry the cache could
        // answer and the failing fetch would not be put to the test.
        nowUnix = kStartUnix + 4 * 3600;  // past the cache expiry
        auto failing = Deterministic();
        failing.remoteConfig.fetch = c.mode;
        Restart(failing);
        LogCapture logs;
        ASSERT_TRUE(StartAndSettle());
        EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("MB_lock_limit", 2), 5) << c.log;
        EXPECT_NE(logs.Text().find(c.log), std::string::npos) << logs.Text();
    }
}

TEST_F(BrisvelRemoteConfigTest, FetchesWithinThreeHoursAreServedFromTheCache) {
    SetRemote({{"config_show_rate_game", "10"}});
    ASSERT_TRUE(StartAndSettle());
    SetRemote({{"config_show_rate_game", "20"}});

    // 7200 s is inside the 10800 s expiry, so this launch still reads 10 although the remote side
    // already holds 20.
    nowUnix = kStartUnix + 2 * 3600;
    Restart();
    ASSERT_TRUE(StartAndSettle());
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 10);
    // The count lives in the back ends and runs on across restarts: still 1 after the cached
    // launch, 2 after the one past the expiry.
    EXPECT_EQ(back.remoteConfig->remoteLoads, 1);

    // One second past the expiry is enough for a new load.
    nowUnix = kStartUnix + 3 * 3600 + 1;
    Restart();
    ASSERT_TRUE(StartAndSettle());
    EXPECT_EQ(BrisvelRemoteConfig::GetIntConfig("config_show_rate_game", 1000), 20);
    EXPECT_EQ(back.remoteConfig->remoteLoads, 2);
}

TEST_F(BrisvelRemoteConfigTest, TheSuccessfulPathLogsItsSteps) {
    SetRemote({{"a", "1"}});
    LogCapture logs;
    ASSERT_TRUE(StartAndSettle());
    for (const char* line :
         {"RemoteConfig configured and ready!", "Fetching data...", "Fetch completed successfully!",
          "Remote data loaded and ready (last fetch time 20"})
        EXPECT_NE(logs.Text().find(line), std::string::npos) << line << "\n" << logs.Text();
}

TEST_F(BrisvelRemoteConfigTest, TheCachedTableComesFromItsPreference) {
    // Written before the service starts, because the table is loaded from this preference during
    // start-up. Its entries are texts that are parsed when read, and the number 3 under n is left
    // out of the table.
    engine::Prefs::SetString("CONFIG_CACHED",
                             R"({"count":"12","ratio":"0.5","on":"1","off":"2","bad":"x","n":3})");
    ASSERT_TRUE(StartAndSettle());
    EXPECT_EQ(BrisvelRemoteConfig::PlayfabIntConfig("count", 1), 12);
    EXPECT_EQ(BrisvelRemoteConfig::PlayfabIntConfig("bad", 1), 1);
    EXPECT_EQ(BrisvelRemoteConfig::PlayfabIntConfig("absent", 1), 1);
    EXPECT_FLOAT_EQ(BrisvelRemoteConfig::PlayfabFloatConfig("ratio", 1.f), 0.5f);
    EXPECT_TRUE(BrisvelRemoteConfig::PlayfabBoolConfig("on", false));
    // The text 2 overrides a true default with false, so it counts as a value; x does not, and
    // leaves the default standing.
    EXPECT_FALSE(BrisvelRemoteConfig::PlayfabBoolConfig("off", true));
    EXPECT_TRUE(BrisvelRemoteConfig::PlayfabBoolConfig("bad", true));
    EXPECT_EQ(BrisvelRemoteConfig::PlayfabStringConfig("bad", "-"), "x");
    EXPECT_EQ(BrisvelRemoteConfig::PlayfabStringConfig("n", "-"), "-");  // not text: skipped

    const std::map<std::string, std::string> replacement{{"count", "3"}};
    // A null table changes nothing: count is still 12.
    BrisvelRemoteConfig::OnLoadConfig(nullptr);
    EXPECT_EQ(BrisvelRemoteConfig::PlayfabIntConfig("count", 1), 12);
    BrisvelRemoteConfig::OnLoadConfig(&replacement);
    EXPECT_EQ(BrisvelRemoteConfig::PlayfabIntConfig("count", 1), 3);
    // The entry bad is gone, so the new table replaced the old one as a whole and was not merged
    // into it.
    EXPECT_EQ(BrisvelRemoteConfig::PlayfabStringConfig("bad", "-"), "-");
}

TEST_F(BrisvelRemoteConfigTest, AMalformedCachedTableIsLoggedAndIgnored) {
    // The text ends where a value is due, so it cannot be parsed. Start-up has to go on
    // regardless: the table stays empty, the log names the preference and the service still
    // initializes.
    engine::Prefs::SetString("CONFIG_CACHED", "{\"count\": ");
    LogCapture logs;
    ASSERT_TRUE(StartAndSettle());
    EXPECT_TRUE(BrisvelRemoteConfig::playfabConfig.empty());
    EXPECT_NE(logs.Text().find("CONFIG_CACHED"), std::string::npos);
    EXPECT_TRUE(Service().FirebaseInitialized);
}

}  // namespace
