/*
 * Runs the audio-ad SDK for a scene: the identifiers are read on waking, the SDK is started,
 * placements are created once it reports success, and ads are then shown or removed by placement
 * id. ShowAd takes a request through its gates and raises isAdsShowing; the listeners added for a
 * placement lower it when the SDK reports the close. The start of the interval, cappedTime, is
 * static and so outlives a controller.
 */
#include "services/ads/ReruAdsController.h"

#include <exception>

#include "core/player_data/PlayerLevelDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "platform/settings/PlatformSettings.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

using platform::AudioAdSdk;

// With a remote interval of 60 and cappedTime at 12:00:00, a call at 12:00:59 is capped and one at
// 12:01:00 is not. From kNoCap the difference is tens of billions of seconds, more than an int
// interval can hold, so nothing is capped.
bool ReruAdsController::IsCapping() {
    const int64_t since = engine::Clock::NowUnix() - cappedTime.ToUnixLocal();
    return since < BrisvelRemoteConfig::GetIntConfig(kCappingTimeKey, kDefaultCappingSeconds);
}

namespace {
std::string SettingOr(const char* key, const char* fallback) {
    std::string value = platform::PlatformSettings::Get(key);
    return value.empty() ? fallback : value;
}
}  // namespace

// Has to run before Start, which hands appKey to the SDK. An empty setting counts as unset.
void ReruAdsController::Awake() {
    appKey = SettingOr("AudioAdsAppKey", kDefaultAppKey);
    iconPlacementId = SettingOr("AudioAdsIconPlacement", kDefaultIconPlacementId);
}

void ReruAdsController::Start() {
    AudioAdSdk::SetLogLevel(platform::AudioAdLogLevel::Debug);
    // Both listeners go in before Initialize, so a result reported during that call is not missed.
    initSuccessHandler_ =
        AudioAdSdk::OnInitializationSuccess().AddListener(this, [this] { OnInitSuccess(); });
    initFailedHandler_ = AudioAdSdk::OnInitializationFailed().AddListener(
        this, [this](const platform::AudioAdInitError& e) { OnInitFailed(e); });
    AudioAdSdk::Initialize(appKey);
}

// The start listeners capture a bare this, so they have to go before the object does. The
// placement listeners stay registered and check a Ref instead.
void ReruAdsController::OnDestroy() {
    DropStartCallbacks();
}

void ReruAdsController::OnApplicationPause(bool paused) {
    AudioAdSdk::OnApplicationPause(paused);
}

void ReruAdsController::DropStartCallbacks() {
    AudioAdSdk::OnInitializationSuccess().RemoveListener(initSuccessHandler_);
    AudioAdSdk::OnInitializationFailed().RemoveListener(initFailedHandler_);
    initSuccessHandler_ = initFailedHandler_ = 0;
}

void ReruAdsController::OnInitSuccess() {
    cappedTime = engine::Clock::Now();  // the first interval runs from the SDK start
    isInitSucess = true;
    DropStartCallbacks();
    CreatePlacement(TypeAdsOdee::ICON, iconPlacementId, &AudioAdSdk::CreateAudioIconAd);
    CreatePlacement(TypeAdsOdee::REWARDED_ICON, placeholderPlacementId,
                    &AudioAdSdk::CreateRewardedAudioIconAd);
    CreatePlacement(TypeAdsOdee::BANNER, placeholderPlacementId, &AudioAdSdk::CreateAudioBannerAd);
    CreatePlacement(TypeAdsOdee::REWARDED_BANNER, placeholderPlacementId,
                    &AudioAdSdk::CreateRewardedAudioBannerAd);
}

// isInitSucess stays false, so ShowAd keeps returning early. The listeners stay too, and a later
// success report would still be handled.
void ReruAdsController::OnInitFailed(const platform::AudioAdInitError& error) {
    engine::Log::Error("SDK Initialization failed: {0} (Error Code: {1})", error.message, error.code);
}

void ReruAdsController::CreatePlacement(TypeAdsOdee type, const std::string& placementId,
                                        void (*create)(const std::string&)) {
    // With ICON | BANNER (5), REWARDED_ICON gives 5 & 2 = 0 and is skipped, while BANNER gives 5 &
    // 4 = 4 and is created.
    if ((static_cast<int>(TypeAdsUse) & static_cast<int>(type)) == 0) return;
    create(placementId);
    engine::Log::Info("Ad units created");
    if (AudioAdSdk::IsPlacementExist(placementId)) SubscribeCallbacks(placementId);
}

void ReruAdsController::SubscribeCallbacks(const std::string& placementId) {
    // One set of callbacks per placement, or every event of the shared placeholder would log thrice.
    if (!subscribedPlacements_.insert(placementId).second) return;
    platform::AudioPlacementEvents& events = AudioAdSdk::Events(placementId);
    // An event may arrive after the controller is gone, so the listeners that touch its state test
    // this Ref first. They capture the id as a copy, because the parameter is a reference.
    engine::Ref<ReruAdsController> self(this);
    events.OnAvailabilityChanged.AddListener([placementId](bool available) {
        engine::Log::Info("Audio ad {} availability changed: {}", placementId, available);
    });
    events.OnShow.AddListener([self, placementId] {
        engine::Log::Info("Audio ad {} shown", placementId);
        if (self) cappedTime = engine::Clock::Now();
    });
    events.OnClose.AddListener([self, placementId](platform::AudioAdCloseReason reason) {
        engine::Log::Info("Audio ad {} closed: {}", placementId, platform::AudioAdCloseReasonName(reason));
        if (!self) return;
        self->isAdsShowing = false;
        // Restarts the interval begun in OnShow, so it counts from the close: with 60 s, an ad
        // shown at 12:00:00 and closed at 12:00:20 holds the next one back until 12:01:20.
        cappedTime = engine::Clock::Now();
    });
    events.OnImpression.AddListener([placementId](const platform::AudioImpressionData& data) {
        engine::Log::Info(
            "Audio ad {} impression: sessionId={} placementId={} placementType={} country={} "
            "payableAmount={} "
            "transactionId={} customTag={}",
            placementId, data.sessionId, data.placementId, data.placementType, data.country,
            data.payableAmount, data.transactionId, data.customTag);
    });
    events.OnReward.AddListener(
        [placementId](float amount) { engine::Log::Info("Audio ad {} reward: {}", placementId, amount); });
}

void ReruAdsController::ShowAd(const std::string& placementId) {
    try {
        if (!isInitSucess) return;
        const std::optional<int> level = PlayerLevelDataManager::RunningDisplayLevel();
        if (!level || *level <= 1) return;
        if (IsCapping()) {
            engine::Log::Info("Audio ad {}: capped, the interval is not over", placementId);
            return;
        }
        if (!AudioAdSdk::IsAdAvailable(placementId)) {
            engine::Log::Warn("Ad {} is not available.", placementId);
            return;
        }
        // Raised before the SDK calls, so a close reported during them still leaves the flag down.
        isAdsShowing = true;
        AudioAdSdk::LinkToAnchor(placementId, iconAnchor.get());
        AudioAdSdk::ShowAd(placementId);
    } catch (const std::exception& e) {
        isAdsShowing = false;  // nothing came up, so nothing will close
        engine::Log::Error("Audio ad {} could not be shown: {}", placementId, e.what());
    }
}

void ReruAdsController::RemoveAd(const std::string& placementId) {
    if (!isAdsShowing) return;
    try {
        AudioAdSdk::RemoveAd(placementId);
        engine::Log::Info("Audio ad {} removed", placementId);
        // Skipped when the SDK throws, so a failed removal does not restart the interval.
        // isAdsShowing is left to the OnClose listener.
        cappedTime = engine::Clock::Now();
    } catch (const std::exception& e) {
        engine::Log::Error("Audio ad {} could not be removed: {}", placementId, e.what());
    }
}

namespace {
// Back to a fresh process's state when the tests reset everything.
const engine::ResetHook kAudioAdCappingReset{engine::ResetStage::Game, "audio ad capping", [] {
                                                 ReruAdsController::cappedTime = ReruAdsController::kNoCap;
                                             }};
}  // namespace
