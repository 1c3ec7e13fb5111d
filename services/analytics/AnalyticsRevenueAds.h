#pragma once
// Passes every paid ad impression, with its revenue, to the analytics SDK and the attribution SDK, and
// fires a cumulative event after every 3, 5 and 10 counted impressions (counts and sums kept in the
// preferences store across launches). The per-impression and threshold events go to the analytics SDK
// whatever GameService::FirebaseInitialized says; the SDK itself drops them until it is available.
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/http/HttpClient.h"
#include "services/analytics/AnalyticsDeps.h"
#include "services/analytics/ImpressionData.h"

class AnalyticsRevenueAds {
public:
    static inline std::string AppsflyerID;  // the attribution SDK's device id
    static inline std::string FirebaseID;   // the analytics instance id; empty if the request failed

    // Start-up (from the analytics service): reads both ids.
    static void Init();
    // "ad_impression_brisvel" and "ad_impression", then the attribution revenue report.
    static void SendEvent(const ImpressionData& data);
    // Counts an app-open, interstitial or rewarded impression towards the thresholds 3, 5 and 10.
    static void SendEventAdsInter(const ImpressionData& data);
    // The attribution revenue report of one paid app-open impression of the second ad network.
    static void SendRevAOA(double rev);
    // Posts one impression as a form to the revenue-report endpoint, over HTTPS only (no caller).
    static void SendEventServer(const ImpressionData& data, TypeAdsMax type);

    // No callers in the game.
    static bool CheckConditionDay(const std::string& text, int maxDays);
    static std::string GetTimeLogin(TypeAdsMax type);
    static void SetTimeLogin(TypeAdsMax type, const std::string& time);

    static constexpr int kThresholds[] = {3, 5, 10};
    static constexpr int kReportPort = 2688;
    static constexpr const char* kReportPath = "/api/firebase_analystic";
    // The endpoint built from the settings' host, or empty when no usable host is set.
    static std::string RevenueReportUrl();
    static platform::FormFields ServerForm(const ImpressionData& data);
    static std::vector<platform::Parameter> ImpressionParameters(const ImpressionData& data, double value);

    static void ResetLaunchState();  // tests: a new launch
};
