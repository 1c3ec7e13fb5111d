#pragma once
// The audio-ad source of the master scene: it starts the audio-ad SDK (platform/ads/AudioAdSdk) when
// the scene starts, creates the placements the build uses, and shows the icon ad when a menu screen
// asks, once the SDK has started, the player is past level 1 and the remote interval since the last
// audio ad has passed. Screens about to record the microphone remove the icon first: it plays sound.
//
// With the in-code interval of 1,000,000 s the icon never shows; lowering the remote value turns it on.
#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "platform/ads/AudioAdSdk.h"

// Placements created at start (flags).
enum class TypeAdsOdee { ICON = 1, REWARDED_ICON = 2, BANNER = 4, REWARDED_BANNER = 8 };
constexpr TypeAdsOdee operator|(TypeAdsOdee a, TypeAdsOdee b) {
    return static_cast<TypeAdsOdee>(static_cast<int>(a) | static_cast<int>(b));
}

class ReruAdsController : public engine::Behaviour {
public:
    // The controller created last; reads as null once it is destroyed.
    static inline engine::Ref<ReruAdsController> Instance;
    ReruAdsController() { Instance = this; }

    static constexpr const char* kCappingTimeKey = "config_capping_time_odee_ads_tm1";
    static constexpr int kDefaultCappingSeconds = 1000000;
    // The earliest date-time: no interval runs before the SDK has started.
    static constexpr engine::DateTime kNoCap{1, 1, 1, 0, 0, 0};

    // Start of the current interval, on the local clock.
    static inline engine::DateTime cappedTime = kNoCap;
    // Seconds since cappedTime are fewer than the remote interval.
    static bool IsCapping();

    engine::Ref<engine::Transform> iconAnchor;  // set by the lobby a few seconds after start
    TypeAdsOdee TypeAdsUse = TypeAdsOdee::ICON;
    engine::Event<> ActOnReward;  // nothing raises it: the rewarded placements are never shown
    bool isAdsShowing = false;    // an icon ad was shown and has not closed
    bool isInitSucess = false;    // the SDK reported a successful start

    // The build's identifiers: settings.local.json's "AudioAdsAppKey" and "AudioAdsIconPlacement" when
    // set (read as the object wakes), else our own. The three placements nothing shows share a
    // placeholder.
    static constexpr const char* kDefaultAppKey = "5f3c9a27-84e1-4b6d-a0c2-7e19d4b8f630";
    static constexpr const char* kDefaultIconPlacementId = "serolin-lobby-icon";
    std::string appKey = kDefaultAppKey;
    std::string iconPlacementId = kDefaultIconPlacementId;
    std::string placeholderPlacementId = "serolin-audio-placeholder";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Passed on to the SDK, which holds the audio while the app is covered.
    void OnApplicationPause(bool paused) override;

    void SetIconAnchor(engine::Transform* anchor) { iconAnchor = anchor; }

    void PlayIconAd() { ShowAd(iconPlacementId); }
    void RemoveIconAd() { RemoveAd(iconPlacementId); }
    void PlayRewardedIconAd() { ShowAd(placeholderPlacementId); }
    void PlayBannerAd() { ShowAd(placeholderPlacementId); }
    void PlayRewardedBannerAd() { ShowAd(placeholderPlacementId); }
    void RemoveRewardedIconAd() { RemoveAd(placeholderPlacementId); }
    void RemoveBannerAd() { RemoveAd(placeholderPlacementId); }
    void RemoveRewardedBannerAd() { RemoveAd(placeholderPlacementId); }

    // Ignored (with a log) before the start, at player level 1 and within the interval; never throws.
    void ShowAd(const std::string& placementId);
    // Only while an ad is showing; restarts the interval. Never throws.
    void RemoveAd(const std::string& placementId);

private:
    void OnInitSuccess();
    void OnInitFailed(const platform::AudioAdInitError& error);
    void DropStartCallbacks();
    void CreatePlacement(TypeAdsOdee type, const std::string& placementId,
                         void (*create)(const std::string&));
    void SubscribeCallbacks(const std::string& placementId);

    int initSuccessHandler_ = 0;
    int initFailedHandler_ = 0;
    std::set<std::string> subscribedPlacements_;  // the placeholder is created up to three times
};
