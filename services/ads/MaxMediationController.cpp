/*
 * Runs the mediation SDK's ad formats through events. Init hands over the key and user id, and the
 * SDK's initialized event then sets up the app-open ad and the formats chosen in TypeAdsUse.
 * Interstitial and rewarded ads reload themselves: when hidden or not displayed at once, after a
 * failed load with a growing delay. isAdsShowing is shared by the show, hide and pause handlers,
 * so that returning from such an ad does not bring up an app-open ad. The reward waits in
 * AdManager::onGetReward until an event here pays or drops it.
 */
#include "services/ads/MaxMediationController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/helpers/DebugCustom.h"
#include "core/helpers/Helper.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Clock.h"
#include "platform/Platform.h"
#include "platform/ads/DeviceScreen.h"
#include "platform/settings/PlatformSettings.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdmobMediationController.h"
#include "services/ads/GameFlowLink.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsRevenueAds.h"

using platform::AdFormat;
using platform::AdInfo;
using platform::MediationSdk;

namespace {

// Without settings.local.json the simulated SDK still runs, under these units.
std::string SettingOr(const char* key, const char* fallback) {
    std::string value = platform::PlatformSettings::Get(key);
    return value.empty() ? fallback : value;
}

// Both thresholds are inclusive and count paid impressions, not requests to show an ad.
constexpr int kInterForUserType = 10;
constexpr int kRewardForUserType = 5;
// The MREC's size before scaling; ComputeMRecPosition multiplies it by the screen density.
constexpr float kMRecWidth = 300, kMRecHeight = 250;

}  // namespace

// The wait doubles with each attempt and levels off: attempt 1 gives 2 s, attempt 3 gives 8 s, and
// attempt 6 or more gives 64 s. An attempt of zero or less gives 1 s.
double MaxMediationController::RetryDelaySeconds(int attempt) {
    return std::pow(2.0, std::min(6, std::max(0, attempt)));
}

// The ids must be in place before Init, because the set-ups pass them straight to the SDK. The
// unit ids have fallbacks; the SDK key is used just as the settings return it.
void MaxMediationController::Awake() {
    sdkKey = platform::PlatformSettings::Get("MediationSdkKey");
    appOpenAdUnitId = SettingOr("AdUnitAppOpen", "sim-app-open");
    interstitialAdUnitId = SettingOr("AdUnitInterstitial", "sim-interstitial");
    rewardedAdUnitId = SettingOr("AdUnitRewarded", "sim-rewarded");
    bannerAdUnitId = SettingOr("AdUnitBanner", "sim-banner");
    mrecAdUnitId = SettingOr("AdUnitMrec", "sim-mrec");
}

// ---------------- start-up ----------------

void MaxMediationController::Init() {
    if (initStarted_) return;
    initStarted_ = true;
    // Listening starts before InitializeSdk, so the report cannot be missed. The key and the user
    // id are also handed over before that call.
    MediationSdk::OnSdkInitializedEvent().AddListener(
        this, [this](const platform::SdkConfiguration& configuration) { OnSdkInitialized(configuration); });
    MediationSdk::SetSdkKey(sdkKey);
    MediationSdk::SetUserId(platform::Platform::Attribution().GetDeviceId());
    MediationSdk::InitializeSdk();
}

void MaxMediationController::OnSdkInitialized(const platform::SdkConfiguration& configuration) {
    if (sdkReady_) return;  // set up once, however often the SDK reports
    sdkReady_ = true;
    // Stored before any format is set up, because every impression report copies it.
    countryCode_ = configuration.countryCode;
    // The app-open ad is set up whatever TypeAdsUse says; the other formats each depend on their
    // flag.
    SetUpAppOpen();
    if (Uses(TypeAdsUse, TypeAdsMax::Inter)) SetUpInterstitial();
    if (Uses(TypeAdsUse, TypeAdsMax::Reward)) SetUpRewarded();
    if (Uses(TypeAdsUse, TypeAdsMax::Inter_Reward))
        MediationSdk::LoadAd(AdFormat::RewardedInterstitial, rewardedInterstitialAdUnitId);
    if (Uses(TypeAdsUse, TypeAdsMax::Banner)) SetUpBanner();
    if (Uses(TypeAdsUse, TypeAdsMax::MRec)) SetUpMRec();
}

void MaxMediationController::SetUpAppOpen() {
    auto& events = MediationSdk::AppOpen();
    events.OnAdHiddenEvent.AddListener(this,
                                       [this](const std::string&, const AdInfo&) { OnAppOpenHidden(); });
    events.OnAdRevenuePaidEvent.AddListener(
        this, [this](const std::string& unit, const AdInfo& info) { OnFullScreenRevenuePaid(unit, info); });
    MediationSdk::LoadAd(AdFormat::AppOpen, appOpenAdUnitId);
}

void MaxMediationController::SetUpInterstitial() {
    auto& events = MediationSdk::Interstitial();
    events.OnAdLoadedEvent.AddListener(
        this, [this](const std::string&, const AdInfo&) { interstitialRetryAttempt = 0; });
    events.OnAdLoadFailedEvent.AddListener(this, [this](const std::string&, const platform::AdError& error) {
        DebugCustom::Log("interstitial load failed", error.message);
        // The counter goes up before the delay is worked out, so the first failure waits 2 s and
        // the second 4 s. A successful load sets it back to 0, and the next run of failures starts
        // at 2 s again.
        RetryLater(interstitialReload_, ++interstitialRetryAttempt,
                   &MaxMediationController::LoadInterstitial);
    });
    events.OnAdDisplayFailedEvent.AddListener(this, [this](const std::string&, const platform::AdError&,
                                                           const AdInfo&) { OnInterstitialDisplayFailed(); });
    events.OnAdHiddenEvent.AddListener(this,
                                       [this](const std::string&, const AdInfo&) { OnInterstitialHidden(); });
    events.OnAdClickedEvent.AddListener([](const std::string&, const AdInfo&) {
        SendAttributionEvent("event_interstitial_ad_clicked", "interstitial_ad_clicked");
    });
    events.OnAdRevenuePaidEvent.AddListener(
        this, [this](const std::string& unit, const AdInfo& info) { OnFullScreenRevenuePaid(unit, info); });
    events.OnAdDisplayedEvent.AddListener([](const std::string&, const AdInfo&) {
        SendAttributionEvent("event_interstitial_ad_impression", "event_interstitial_ad_impression");
    });
    LoadInterstitial();
}

void MaxMediationController::SetUpRewarded() {
    auto& events = MediationSdk::Rewarded();
    events.OnAdLoadedEvent.AddListener(
        this, [this](const std::string&, const AdInfo&) { rewardedRetryAttempt = 0; });
    events.OnAdLoadFailedEvent.AddListener(this, [this](const std::string&, const platform::AdError& error) {
        DebugCustom::Log("rewarded load failed", error.message);
        RetryLater(rewardedReload_, ++rewardedRetryAttempt, &MaxMediationController::LoadRewardedAd);
    });
    events.OnAdDisplayFailedEvent.AddListener(this, [this](const std::string&, const platform::AdError&,
                                                           const AdInfo&) { OnRewardedDisplayFailed(); });
    events.OnAdDisplayedEvent.AddListener([](const std::string&, const AdInfo&) {});
    events.OnAdClickedEvent.AddListener([](const std::string&, const AdInfo&) {
        SendAttributionEvent("event_video_reward_clicked", "clicked_video");
    });
    events.OnAdHiddenEvent.AddListener(this, [this](const std::string&, const AdInfo&) {
        LoadRewardedAd();
        isAdsShowing = false;
        // The reward event comes before the hidden one: whatever is still pending was not earned.
        DropPendingReward();
    });
    events.OnAdReceivedRewardEvent.AddListener(
        this, [this](const std::string&, const platform::AdReward&, const AdInfo&) { OnRewardedReceived(); });
    events.OnAdRevenuePaidEvent.AddListener(
        this, [this](const std::string& unit, const AdInfo& info) { OnFullScreenRevenuePaid(unit, info); });
    LoadRewardedAd();
}

void MaxMediationController::SetUpBanner() {
    auto& events = MediationSdk::Banner();
    events.OnAdLoadedEvent.AddListener(this, [this](const std::string&, const AdInfo&) { OnBannerLoaded(); });
    events.OnAdLoadFailedEvent.AddListener([](const std::string&, const platform::AdError& error) {
        DebugCustom::Log("banner load failed", error.message);  // the SDK asks again by itself
    });
    events.OnAdClickedEvent.AddListener([](const std::string&, const AdInfo&) {});
    events.OnAdRevenuePaidEvent.AddListener(this, [this](const std::string& unit, const AdInfo& info) {
        AnalyticsRevenueAds::SendEvent(Impression(unit, info, "banner"));
    });
    MediationSdk::CreateBanner(bannerAdUnitId, platform::BannerPosition::BottomCenter);
    // The background has alpha 0 until an ad fills it, so an empty banner paints no bar.
    // OnBannerLoaded darkens it at the first fill.
    MediationSdk::SetBannerBackgroundColor(bannerAdUnitId, {0, 0, 0, 0});
    // Set up late (consent answered after a collapsible banner came): it waits until that one goes.
    if (AdmobMediationController::IsCollabBannerOnScreen())
        MediationSdk::HideBanner(bannerAdUnitId);
    else
        MediationSdk::ShowBanner(bannerAdUnitId);
}

// Takes the safe area in pixels and returns a position in density-scaled units, centred across and
// measured up from the bottom edge. For a safe area of 1080 by 2400 at the origin with d = 3, x is
// (1080 - 900) / 2 / 3 = 30, the margin is 130, and y is (2400 - 750 - 390) / 2.7, about 467.
// Since y is divided by d - 0.3 and not by d, it comes out larger than a plain conversion (420),
// and d must stay above 0.3.
MaxMediationController::MRecPosition MaxMediationController::ComputeMRecPosition(float safeX, float safeY,
                                                                                 float safeWidth,
                                                                                 float safeHeight, float d) {
    MRecPosition position{};
    position.x = (safeX + (safeWidth - kMRecWidth * d) / 2) / d;
    // The limits are exclusive: a density of exactly 2 takes 150, and exactly 3 takes 130.
    position.margin = d < 1.5f ? 250.f : d < 2.f ? 170.f : d < 3.f ? 150.f : 130.f;
    position.y = (safeY + safeHeight - kMRecHeight * d - position.margin * d) / (d - 0.3f);
    return position;
}

void MaxMediationController::SetUpMRec() {
    const engine::Rect safe = platform::DeviceScreen::SafeArea();
    const MRecPosition at =
        ComputeMRecPosition(safe.x, safe.y, safe.width, safe.height, MediationSdk::ScreenDensity());
    MediationSdk::CreateMRec(mrecAdUnitId, at.x, at.y);
    // The set-up runs again whenever the MREC has not loaded; its callbacks stay registered once, so
    // every MREC event (its revenue report above all) runs once.
    if (mrecCallbacksRegistered_) return;
    mrecCallbacksRegistered_ = true;
    engine::Ref<MaxMediationController> self(this);
    auto& events = MediationSdk::MRec();
    events.OnAdLoadedEvent.AddListener(this,
                                       [this](const std::string&, const AdInfo&) { isMRecLoaded = true; });
    // This listener is added without an owner, so it captures a Ref and checks it before writing
    // to the controller.
    events.OnAdLoadFailedEvent.AddListener([self](const std::string&, const platform::AdError& error) {
        DebugCustom::Log("MREC load failed", error.message);
        if (self) self->isMRecLoaded = false;
    });
    events.OnAdClickedEvent.AddListener([](const std::string&, const AdInfo&) {});
    events.OnAdExpandedEvent.AddListener([](const std::string&, const AdInfo&) {});
    events.OnAdCollapsedEvent.AddListener([](const std::string&, const AdInfo&) {});
    events.OnAdRevenuePaidEvent.AddListener(this, [this](const std::string& unit, const AdInfo& info) {
        AnalyticsRevenueAds::SendEvent(Impression(unit, info, info.format));
    });
}

// ---------------- loads and retries ----------------

void MaxMediationController::RetryLater(engine::RoutineHandle& pending, int attempt,
                                        void (MaxMediationController::*load)()) {
    // Stopping the earlier wait leaves at most one retry pending per handle. Interstitial and
    // rewarded ads have separate handles, so neither cancels the other's retry.
    pending.Stop();
    pending = StartRoutine(LoadAt(engine::Clock::Monotonic() + RetryDelaySeconds(attempt), load));
}

engine::Routine MaxMediationController::LoadAt(double monotonicDue, void (MaxMediationController::*load)()) {
    // The wait compares against an absolute time on the monotonic clock, so changes to the wall
    // clock do not shift it. The small tolerance keeps a rounding error from delaying the load by
    // one more check.
    auto due =
        engine::WaitUntil([monotonicDue] { return engine::Clock::Monotonic() + 1e-9 >= monotonicDue; });
    co_await due;
    (this->*load)();
}

bool MaxMediationController::IsLoadInterstitial() {
    return MediationSdk::IsAdReady(AdFormat::Interstitial, interstitialAdUnitId);
}

void MaxMediationController::LoadInterstitial() {
    MediationSdk::LoadAd(AdFormat::Interstitial, interstitialAdUnitId);
}

void MaxMediationController::ShowInterstitial(const std::string& placement) {
    if (!IsLoadInterstitial()) return;
    // Set before the SDK is called, so that a pause caused by the ad itself already finds the
    // flag. When no ad is ready the method has returned above, and the flag keeps its value.
    isAdsShowing = true;
    MediationSdk::ShowAd(AdFormat::Interstitial, interstitialAdUnitId, placement);
}

bool MaxMediationController::IsLoadRewardedAd() {
    return MediationSdk::IsAdReady(AdFormat::Rewarded, rewardedAdUnitId);
}

void MaxMediationController::LoadRewardedAd() {
    MediationSdk::LoadAd(AdFormat::Rewarded, rewardedAdUnitId);
}

void MaxMediationController::ShowRewardedAd(const std::string& placement) {
    // Nothing is loaded from here when no ad is ready; loads come from set-up, retries and the
    // closing handlers.
    if (!IsLoadRewardedAd()) return;
    isAdsShowing = true;
    MediationSdk::ShowAd(AdFormat::Rewarded, rewardedAdUnitId, placement);
}

// ---------------- banner and MREC ----------------

void MaxMediationController::HideBanner() {
    MediationSdk::HideBanner(bannerAdUnitId);
}

bool MaxMediationController::ShowBanner() {
    MediationSdk::ShowBanner(bannerAdUnitId);
    // True means the request was passed on, not that an ad is visible; isBannerLoaded tells
    // whether one has loaded.
    return true;
}

float MaxMediationController::GetHeightBannerView() {
    return MediationSdk::GetAdaptiveBannerHeight();
}

void MaxMediationController::OnBannerLoaded() {
    isBannerLoaded = true;
    // The SDK may load many banners in a session, but the background is changed only for the
    // first.
    if (isSetBackground) return;
    isSetBackground = true;
    MediationSdk::SetBannerBackgroundColor(bannerAdUnitId, {0, 0, 0, 0.4f});
}

void MaxMediationController::ShowMRecVisibility(bool isActive) {
    if (!isActive) {
        isMrecShowing = false;
        MediationSdk::HideMRec(mrecAdUnitId);
        return;
    }
    // The request is passed on even before an ad has loaded. In that case isMrecShowing is not
    // raised, and SetUpMRec creates the MREC again at a freshly computed position.
    MediationSdk::ShowMRec(mrecAdUnitId);
    if (isMRecLoaded)
        isMrecShowing = true;
    else
        SetUpMRec();
}

// ---------------- closing and paying ----------------

void MaxMediationController::SetInterBackup() {
    // The mark stays until the next interstitial is hidden or fails to display; both handlers
    // clear it.
    isBackupInter = true;
}

void MaxMediationController::PayPendingReward() {
    // Taken before it runs: a reward is paid once, and never by a later ad that did not ask for it.
    auto reward = std::exchange(AdManager::Instance().onGetReward, nullptr);
    // The slot is already empty here, so a reward that stores a new onGetReward while running does
    // not have it wiped afterwards.
    if (reward) reward();
}

void MaxMediationController::DropPendingReward() {
    AdManager::Instance().onGetReward = nullptr;
}

// An ordinary interstitial leaves onGetReward alone. Only one marked by SetInterBackup pays it,
// and closing the ad is enough to earn it.
void MaxMediationController::OnInterstitialHidden() {
    LoadInterstitial();
    isAdsShowing = false;
    if (isBackupInter) {
        isBackupInter = false;
        PayPendingReward();
    }
    TalmorAdManager::ResetCappingTimeAds();
}

void MaxMediationController::OnInterstitialDisplayFailed() {
    LoadInterstitial();
    isAdsShowing = false;
    // The stand-in for a video never showed: the reward it carried is not owed, and must not fall to
    // the next interstitial.
    if (isBackupInter) {
        isBackupInter = false;
        DropPendingReward();
    }
}

void MaxMediationController::OnRewardedReceived() {
    // Only the reward and the capping time are dealt with here. The ad is still open, so the
    // reload and the clearing of isAdsShowing wait for the hidden event.
    PayPendingReward();
    TalmorAdManager::ResetCappingTimeAds();
}

void MaxMediationController::OnRewardedDisplayFailed() {
    // Does the same clean-up as the hidden handler, since an ad that was never displayed has
    // earned nothing.
    LoadRewardedAd();
    isAdsShowing = false;
    DropPendingReward();
}

void MaxMediationController::OnAppOpenHidden() {
    MediationSdk::LoadAd(AdFormat::AppOpen, appOpenAdUnitId);
    TalmorAdManager::InitCappingTime();
}

// An ad that is not ready is only loaded, not shown when it arrives; a later call has to show it.
void MaxMediationController::ShowAdIfReady() {
    if (MediationSdk::IsAdReady(AdFormat::AppOpen, appOpenAdUnitId))
        MediationSdk::ShowAd(AdFormat::AppOpen, appOpenAdUnitId);
    else
        MediationSdk::LoadAd(AdFormat::AppOpen, appOpenAdUnitId);
}

// Acts on the return to the game, not on leaving it. If an interstitial caused the pause,
// isAdsShowing is true and no app-open ad follows; a permission prompt is excused through
// Helper::IsPausePermission in the same way. Both flags are cleared after the test, so each
// excuses one return and the next ordinary one asks for the app-open ad.
void MaxMediationController::OnApplicationPause(bool paused) {
    if (paused) return;
    if (!isAdsShowing && !Helper::IsPausePermission) ShowAdIfReady();
    isAdsShowing = false;
    Helper::IsPausePermission = false;
}

// ---------------- revenue ----------------

ImpressionData MaxMediationController::Impression(const std::string& unit, const AdInfo& info,
                                                  std::string format) const {
    ImpressionData data;
    data.CountryCode = countryCode_;
    data.NetworkName = info.networkName;
    data.AdUnitIdentifier = unit;
    data.Placement = info.placement;
    // The caller chooses the format text: banners pass "banner", while the MREC and the
    // full-screen ads pass the SDK's own name. PromoteUserType later compares that text.
    data.AdFormat = std::move(format);
    data.Revenue = info.revenue;
    return data;
}

void MaxMediationController::OnFullScreenRevenuePaid(const std::string& unit, const AdInfo& info) {
    const ImpressionData data = Impression(unit, info, info.format);
    AnalyticsRevenueAds::SendEvent(data);
    AnalyticsRevenueAds::SendEventAdsInter(data);
    // In challenge mode the report names the mode itself, and otherwise the mini-game being played
    // when the revenue event arrives.
    const std::string mode =
        GameFlowLink::IsChallengeMode() ? "CHALLENGE" : ToString(GameFlowLink::CurrentMinigamePlaying());
    Analytics::LogEventShowAds(mode, data);
    AdManager::Instance().OnRevenuePaid.Invoke(data);
    PromoteUserType(data.AdFormat);
}

// The && raises a counter only when the format matches; other formats leave both alone. Past its
// threshold, each further match sets the type again. The combined test runs last so that it wins:
// with 5 rewarded impressions counted, the tenth interstitial sets WATCH_10_INTER and then
// SUPER_ADS in the same call.
void MaxMediationController::PromoteUserType(const std::string& format) {
    if (format == "INTER" && ++numberWatchInter >= kInterForUserType) {
        PlayerDataManager::SetUserType(USER_TYPE::WATCH_10_INTER);
        Analytics::SetUserType("USER_WATCH_10_INTER");
    }
    if (format == "REWARDED" && ++numberWatchReward >= kRewardForUserType) {
        PlayerDataManager::SetUserType(USER_TYPE::WATCH_VIDEO);
        Analytics::SetUserType("USER_WATCH_5_VIDEO");
    }
    if (numberWatchReward >= kRewardForUserType && numberWatchInter >= kInterForUserType) {
        PlayerDataManager::SetUserType(USER_TYPE::SUPER_ADS);
        Analytics::SetUserType("USER_SUPER_ADS");
    }
}

void MaxMediationController::SendAttributionEvent(const std::string& name, const std::string& key) {
    // The event carries one parameter, whose name and value are the same text.
    platform::Platform::Attribution().SendEvent(name, {{key, key}});
}
