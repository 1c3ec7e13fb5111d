/*
 * Checks how ad revenue is reported to analytics, to attribution and to a report server, and how
 * interstitial impressions add up to threshold events. The counts and sums behind the thresholds
 * live in Prefs, which is what carries them over a restart. The fixture starts the service and
 * clears its start-up records before each test, so the records checked come from the calls under
 * test. The last tests cover the HTTP client that sends nothing, the day condition and the two ids
 * taken at start-up.
 */
#include "ServiceFixture.h"
#include "platform/http/HttpClient.h"
#include "services/remote_config/BrisvelConfig.h"

namespace {

using engine::Prefs;
using engine::testing::LogCapture;
using platform::Parameter;

// Only revenue and format vary between tests; the other fields are fixed so that the expected
// lists can name them.
ImpressionData Impression(double revenue, const std::string& format = "INTER") {
    return {"VN", "network_a", "unit_1", "inter_end_game", revenue, format};
}

class AnalyticsRevenueAdsTest : public ServiceTest {
protected:
    // The base class sets up the back ends that StartAndSettle needs, so it has to run first.
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(StartAndSettle());
        back.analytics->records.clear();
    }
    // "N@k": threshold N fired at the k-th counted impression (1-based).
    std::vector<std::string> thresholdFirings;
    // Sends one impression and notes each record it caused. The threshold is the text after the
    // last underscore: ad_impression_threshold_3 on the sixth call is noted as "3@6".
    void Count(int impressionNumber, double revenue) {
        const size_t before = back.analytics->records.size();
        AnalyticsRevenueAds::SendEventAdsInter(Impression(revenue));
        // Starts at the size from before the call, so firings already noted are not added again.
        for (size_t i = before; i < back.analytics->records.size(); ++i) {
            const std::string& name = back.analytics->records[i].name;
            thresholdFirings.push_back(name.substr(name.rfind('_') + 1) + "@" +
                                       std::to_string(impressionNumber));
        }
    }
};

TEST_F(AnalyticsRevenueAdsTest, AFirstImpressionIsCountedTowardsEachThreshold) {
    AnalyticsRevenueAds::SendEventAdsInter(Impression(0.002));
    // Each threshold has its own count and its own sum, so one firing and starting over leaves the
    // others alone.
    for (const char* n : {"3", "5", "10"}) {
        EXPECT_EQ(Prefs::GetInt(std::string("NumberShowAdsThre") + n), 1);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(std::string("revenueAd") + n), 0.002f);
    }
    EXPECT_TRUE(back.analytics->records.empty());
}

TEST_F(AnalyticsRevenueAdsTest, ThresholdsFireEvery3And5And10ImpressionsAcrossARestart) {
    // After seven impressions the counts stand at 1, 2 and 7 for thresholds 3, 5 and 10. Carried
    // over the restart, they make 3 fire next at 9, and both 5 and 10 at 10; counts that were lost
    // would shift every later firing.
    for (int i = 1; i <= 7; ++i) Count(i, 0.01);
    Restart();
    ASSERT_TRUE(StartAndSettle());
    back.analytics->records.clear();
    for (int i = 8; i <= 30; ++i) Count(i, 0.01);

    EXPECT_EQ(thresholdFirings, (std::vector<std::string>{"3@3", "5@5", "3@6", "3@9", "5@10", "10@10", "3@12",
                                                          "3@15", "5@15", "3@18", "5@20", "10@20", "3@21",
                                                          "3@24", "5@25", "3@27", "3@30", "5@30", "10@30"}));
    // 30 is a multiple of 3, 5 and 10, so all three have just fired and must be back at zero.
    for (const char* n : {"3", "5", "10"}) {
        EXPECT_EQ(Prefs::GetInt(std::string("NumberShowAdsThre") + n), 0);
        // The fallback of -1 tells a stored zero from a missing key.
        EXPECT_EQ(Prefs::GetFloat(std::string("revenueAd") + n, -1.f), 0.f);
    }
}

TEST_F(AnalyticsRevenueAdsTest, AThresholdEventCarriesTheSumOfItsImpressions) {
    AnalyticsRevenueAds::SendEventAdsInter(Impression(0.001));
    AnalyticsRevenueAds::SendEventAdsInter(Impression(0.002));
    // The third impression reaches the threshold and also has another format, which shows below
    // that the event describes the last impression while its value is the sum of all three.
    AnalyticsRevenueAds::SendEventAdsInter(Impression(0.004, "REWARDED"));
    const auto fired = back.analytics->Events("ad_impression_threshold_3");
    ASSERT_EQ(fired.size(), 1u);
    const auto& p = fired[0].parameters;
    ASSERT_EQ(p.size(), 8u);
    EXPECT_NEAR(std::get<double>(p[4].value), 0.007, 1e-7);  // stored as floats in between
    EXPECT_EQ(p[7], Parameter("ad_format", "REWARDED"));
    // Threshold 5 has not been reached, so its sum keeps running after threshold 3 has fired.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("revenueAd5"), 0.007f);
}

TEST_F(AnalyticsRevenueAdsTest, ABannerImpressionIsReportedButNotCounted) {
    AnalyticsRevenueAds::SendEvent(Impression(0.0005, "banner"));
    const std::vector<Parameter> expected = {
        Parameter("ad_platform", "applovin"), Parameter("ad_source", "network_a"),
        Parameter("ad_unit_name", "unit_1"),  Parameter("currency", "USD"),
        Parameter("value", 0.0005),           Parameter("placement", "inter_end_game"),
        Parameter("country_code", "VN"),      Parameter("ad_format", "banner")};
    ASSERT_EQ(EventNames(), (std::vector<std::string>{"ad_impression_brisvel", "ad_impression"}));
    EXPECT_EQ(back.analytics->records[0].parameters, expected);
    EXPECT_EQ(back.analytics->records[1].parameters, expected);

    const auto revenue = back.attribution->OfKind("ad_revenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].network, "network_a");
    EXPECT_EQ(revenue[0].mediation, "main_mediation");
    // An exact comparison: the revenue has to arrive as the same double, without the rounding that
    // the stored threshold sums go through.
    EXPECT_EQ(revenue[0].revenue, 0.0005);
    EXPECT_EQ(revenue[0].currency, "USD");
    EXPECT_EQ(revenue[0].values, (platform::TextMap{{"country", "VN"},
                                                    {"ad_unit", "unit_1"},
                                                    {"ad_type", "banner"},
                                                    {"placement", "inter_end_game"}}));
    // The keys must not exist at all, which is stricter than a count of zero.
    for (const char* n : {"3", "5", "10"}) EXPECT_FALSE(Prefs::HasKey(std::string("NumberShowAdsThre") + n));
}

TEST_F(AnalyticsRevenueAdsTest, AppOpenRevenueGoesToAttributionOnly) {
    AnalyticsRevenueAds::SendRevAOA(0.0123);
    const auto revenue = back.attribution->OfKind("ad_revenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0].network, "appopenads");
    EXPECT_EQ(revenue[0].mediation, "second_network");
    EXPECT_EQ(revenue[0].revenue, 0.0123);
    EXPECT_TRUE(revenue[0].values.empty());
    // App open revenue has no impression behind it, so there are no extra values and no analytics
    // event either.
    EXPECT_TRUE(back.analytics->records.empty());
}

TEST_F(AnalyticsRevenueAdsTest, TheServerReportIsPostedOnlyOverHttps) {
    auto* http = platform::Platform::RecordingHttp();
    ASSERT_NE(http, nullptr);
    struct Case {
        const char* host;
        bool posted;
    };
    // Only a bare host is accepted; the scheme, port and path are added to it. No host, one with a
    // plain http scheme and one followed by a path each lead to no request.
    const Case cases[] = {
        {"", false}, {"http://plain.example", false}, {"report.example/x", false}, {"report.example", true}};
    for (const auto& c : cases) {
        http->requests.clear();
        platform::PlatformSettings::UseValues({{"RevenueReportHost", c.host}});
        // Created anew for each case, so the "Done" line found below belongs to this request.
        LogCapture logs;
        AnalyticsRevenueAds::SendEventServer(Impression(0.25), TypeAdsMax::Inter);
        Settle();
        // An assert, since the checks after it index the first request.
        ASSERT_EQ(http->requests.size(), c.posted ? 1u : 0u) << c.host;
        if (!c.posted) continue;
        EXPECT_EQ(http->requests[0].url, "https://report.example:2688/api/firebase_analystic");
        // The order of the fields counts too. The revenue is written as text, and placement and
        // country are not part of the form.
        EXPECT_EQ(http->requests[0].fields,
                  (platform::FormFields{{"platform", "0"},
                                        {"packagename", "com.tm.minigame.lumora"},
                                        {"ad_platform", "applovin"},
                                        {"ad_source", "network_a"},
                                        {"ad_unit_name", "unit_1"},
                                        {"ad_format", "INTER"},
                                        {"currency", "USD"},
                                        {"value", "0.25"},
                                        {"appsflyer_id", "test-attribution-device"},
                                        {"firebase_id", "test-analytics-instance"}}));
        EXPECT_NE(logs.Text().find("SendAnalystic Done"), std::string::npos);
    }
}

TEST_F(AnalyticsRevenueAdsTest, TheDefaultHttpBackEndSendsNothing) {
    platform::MainThreadQueue queue;
    platform::NoNetworkHttpClient client(queue);
    // Stays empty until the callback runs, which separates "no answer yet" from a reply that
    // reports failure.
    std::optional<platform::HttpResponse> reply;
    client.PostForm("https://report.example:2688/api/firebase_analystic", {{"platform", "0"}},
                    [&](const platform::HttpResponse& response) { reply = response; });
    EXPECT_FALSE(reply);  // never synchronously
    // The reply arrives through the queue as frames are stepped; a caller therefore gets its
    // failure later, just as it would a real answer.
    engine::Runtime::StepUntil([&] { return reply.has_value(); });
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok);
    EXPECT_NE(reply->error.find("nothing was sent"), std::string::npos);
}

TEST_F(AnalyticsRevenueAdsTest, DayConditionCountsFromTheMidnightOfTheStoredDay) {
    const engine::DateTime now = engine::Clock::Now();
    // Goes back by whole days of 86400 seconds and then sets the hour, so the hour of the stored
    // time can be chosen independently of the time at which the test runs.
    auto daysAgo = [&](int days, int hour) {
        engine::DateTime d = engine::DateTime::FromUnixLocal(engine::Clock::NowUnix() - days * 86400);
        d.hour = hour;
        d.minute = 0;
        d.second = 0;
        return d.ToString();
    };
    // An empty text means false, but a text that cannot be read as a time counts as long ago and
    // gives true, even for five days.
    EXPECT_FALSE(AnalyticsRevenueAds::CheckConditionDay("", 1));
    EXPECT_TRUE(AnalyticsRevenueAds::CheckConditionDay("not a time", 5));
    EXPECT_TRUE(AnalyticsRevenueAds::CheckConditionDay(daysAgo(1, 23), 1));  // midnight of yesterday
    EXPECT_FALSE(AnalyticsRevenueAds::CheckConditionDay(daysAgo(0, 0), 1));
    // Midnight two days ago is less than three full days back at any hour of today; one day
    // earlier, in the next check, it is enough.
    EXPECT_FALSE(AnalyticsRevenueAds::CheckConditionDay(daysAgo(2, 0), 3));
    EXPECT_TRUE(AnalyticsRevenueAds::CheckConditionDay(daysAgo(3, 0), 3));

    // Nothing is stored for this type yet, so the current time is returned.
    EXPECT_EQ(AnalyticsRevenueAds::GetTimeLogin(TypeAdsMax::Reward), now.ToString());
    AnalyticsRevenueAds::SetTimeLogin(TypeAdsMax::Reward, "2026-01-02 03:04:05");
    // The key ends in the name of the ad type, which keeps a separate time for each type.
    EXPECT_EQ(Prefs::GetString("time_login_check_revReward"), "2026-01-02 03:04:05");
    EXPECT_EQ(AnalyticsRevenueAds::GetTimeLogin(TypeAdsMax::Reward), "2026-01-02 03:04:05");
}

TEST_F(AnalyticsRevenueAdsTest, TheIdsStayEmptyWhenTheInstanceIdRequestFails) {
    auto failing = Deterministic();
    failing.analytics.instanceIdFails = true;
    // SetUp has already started a service whose request succeeded, so a new launch is needed for
    // the failure to take effect.
    Restart(failing);
    ASSERT_TRUE(StartAndSettle());
    EXPECT_EQ(AnalyticsRevenueAds::AppsflyerID, "test-attribution-device");
    // The id of the earlier launch must not linger, and the failure must not hold back the
    // attribution id checked above.
    EXPECT_EQ(AnalyticsRevenueAds::FirebaseID, "");
}

}  // namespace
