/*
 * Reports ad revenue to analytics, to the attribution service and, when a host is configured, to a
 * web server. Init fetches the two device ids that the server form includes, so it should run
 * before the first server report. SendEvent reports a single impression at once, whereas
 * SendEventAdsInter gathers revenue in preferences and reports a sum after a set number of ads.
 * The login-time helpers store a time per ad type and test how many calendar days have passed.
 */
#include "services/analytics/AnalyticsRevenueAds.h"

#include <fmt/format.h>

#include "core/helpers/SaturatingMath.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "services/remote_config/BrisvelConfig.h"

using engine::Log;
using engine::Prefs;
using platform::Parameter;
using platform::Platform;

// The value is passed separately from the impression because the threshold events send an
// accumulated sum in place of this impression's own revenue.
std::vector<Parameter> AnalyticsRevenueAds::ImpressionParameters(const ImpressionData& data, double value) {
    return {Parameter("ad_platform", "applovin"),
            Parameter("ad_source", data.NetworkName),
            Parameter("ad_unit_name", data.AdUnitIdentifier),
            Parameter("currency", "USD"),
            Parameter("value", value),
            Parameter("placement", data.Placement),
            Parameter("country_code", data.CountryCode),
            Parameter("ad_format", data.AdFormat)};
}

void AnalyticsRevenueAds::Init() {
    AppsflyerID = Platform::Attribution().GetDeviceId();
    auto request = Platform::Analytics().GetAnalyticsInstanceIdAsync();
    // The id arrives through a callback, so FirebaseID may still be unset when Init returns. A
    // failed request only logs a warning and leaves the id as it was.
    request.ContinueWith([](const platform::Task<std::string>& task) {
        if (task.Status() == platform::TaskStatus::Completed) {
            FirebaseID = task.Result();
        } else {
            Log::Warn("analytics instance id: {}", task.Error());
        }
    });
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data) {
    auto& analytics = Platform::Analytics();
    // Built once and shared, so both events carry identical parameters and differ only in name.
    const auto parameters = ImpressionParameters(data, data.Revenue);
    analytics.LogEvent("ad_impression_brisvel", parameters);
    analytics.LogEvent("ad_impression", parameters);
    platform::AdRevenueReport report;
    report.monetizationNetwork = data.NetworkName;
    report.mediationNetwork = platform::MediationNetwork::MainMediation;
    report.currency = "USD";
    report.revenue = data.Revenue;
    report.additionalParameters = {{"country", data.CountryCode},
                                   {"ad_unit", data.AdUnitIdentifier},
                                   {"ad_type", data.AdFormat},
                                   {"placement", data.Placement}};
    Platform::Attribution().LogAdRevenue(report);
}

void AnalyticsRevenueAds::SendEventAdsInter(const ImpressionData& data) {
    // Each threshold has its own count and sum, and one ad advances them all. With a threshold of
    // 3, revenues of 0.01, 0.02 and 0.03 store 0.01, then 0.03, and the third ad sends 0.06 and
    // clears both entries. Being in preferences, a partial sum carries over to the next launch.
    for (const int threshold : kThresholds) {
        const std::string countKey = fmt::format("NumberShowAdsThre{}", threshold);
        const std::string sumKey = fmt::format("revenueAd{}", threshold);
        const int count = SaturatingAdd(Prefs::GetInt(countKey, 0), 1);
        Prefs::SetInt(countKey, count);
        const double sum = Prefs::GetFloat(sumKey, 0.f) + data.Revenue;
        if (count < threshold) {
            Prefs::SetFloat(sumKey, static_cast<float>(sum));
            continue;
        }
        // Only the value covers the whole group of ads; network, placement and the other
        // parameters describe the last one.
        Platform::Analytics().LogEvent(fmt::format("ad_impression_threshold_{}", threshold),
                                       ImpressionParameters(data, sum));
        Prefs::SetFloat(sumKey, 0.f);
        Prefs::SetInt(countKey, Prefs::GetInt(countKey, 0) - count);  // back to 0: the counter restarts
    }
}

// Only attribution receives this report; no analytics event is logged, and the network name is
// fixed because the caller passes nothing but the revenue.
void AnalyticsRevenueAds::SendRevAOA(double rev) {
    platform::AdRevenueReport report;
    report.monetizationNetwork = "appopenads";
    report.mediationNetwork = platform::MediationNetwork::SecondNetwork;
    report.currency = "USD";
    report.revenue = rev;
    Platform::Attribution().LogAdRevenue(report);
}

std::string AnalyticsRevenueAds::RevenueReportUrl() {
    const std::string host = BrisvelConfig::RevenueReportHost();
    // An empty host turns server reporting off, and SendEventServer takes the empty address as its
    // signal to stop.
    if (host.empty()) return {};
    // The port and path are appended below, so a host that brought its own, such as "host:8080",
    // would produce a malformed address. It is rejected and logged instead.
    if (host.find_first_of(":/?#@ ") != std::string::npos) {
        Log::Error("settings: RevenueReportHost must be a bare host name, not \"{}\"", host);
        return {};
    }
    return fmt::format("https://{}:{}{}", host, kReportPort, kReportPath);
}

// Every field is text, including the revenue. The ids are read at this moment, so a form built
// before Init's request completes carries whatever FirebaseID holds then.
platform::FormFields AnalyticsRevenueAds::ServerForm(const ImpressionData& data) {
    return {{"platform", "0"},
            {"packagename", BrisvelConfig::package_name},
            {"ad_platform", "applovin"},
            {"ad_source", data.NetworkName},
            {"ad_unit_name", data.AdUnitIdentifier},
            {"ad_format", data.AdFormat},
            {"currency", "USD"},
            {"value", fmt::format("{}", data.Revenue)},
            {"appsflyer_id", AppsflyerID},
            {"firebase_id", FirebaseID}};
}

void AnalyticsRevenueAds::SendEventServer(const ImpressionData& data, TypeAdsMax /*type*/) {
    const std::string url = RevenueReportUrl();
    if (url.empty()) {
        Log::Info("SendAnalystic ex no revenue-report host is set");
        return;
    }
    // The outcome is only logged; a failed post isn't repeated or stored here.
    Platform::Http().PostForm(url, ServerForm(data), [](const platform::HttpResponse& response) {
        if (response.ok) {
            Log::Info("SendAnalystic Done");
        } else {
            Log::Info("SendAnalystic ex {}", response.error);
        }
    });
}

// Empty text counts as not yet due, but text that can't be parsed counts as due.
bool AnalyticsRevenueAds::CheckConditionDay(const std::string& text, int maxDays) {
    if (text.empty()) return false;
    auto parsed = engine::DateTime::Parse(text);
    if (!parsed) return true;
    engine::DateTime midnight = *parsed;
    // Counting from midnight makes this a test of calendar days, not of elapsed 24-hour spans. A
    // login at 23:50 checked at 00:10 the next day is 24 h 10 min past its midnight, about 1.007
    // days, so a limit of 1 is already met.
    midnight.hour = midnight.minute = midnight.second = 0;
    const double days = static_cast<double>(engine::Clock::NowUnix() - midnight.ToUnixLocal()) / 86400.0;
    return days >= maxDays;
}

std::string AnalyticsRevenueAds::GetTimeLogin(TypeAdsMax type) {
    // With nothing stored, the current time is returned but not saved, so CheckConditionDay finds
    // less than one day passed until SetTimeLogin stores a real time.
    return Prefs::GetString("time_login_check_rev" + ToString(type), engine::Clock::Now().ToString());
}

void AnalyticsRevenueAds::SetTimeLogin(TypeAdsMax type, const std::string& time) {
    Prefs::SetString("time_login_check_rev" + ToString(type), time);
}

void AnalyticsRevenueAds::ResetLaunchState() {
    AppsflyerID.clear();
    FirebaseID.clear();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kRevenueIdsReset{engine::ResetStage::Game, "revenue ids",
                                         [] { AnalyticsRevenueAds::ResetLaunchState(); }};
}  // namespace
