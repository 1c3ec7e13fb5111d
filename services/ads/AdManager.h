#pragma once
// The ad facade of the master scene: one object kept across scene loads that holds the ad callbacks of
// the moment and forwards every request to its mediation back end (the IMediationManager on its first
// child, MaxMediationController). The back end is started by Init, once consent is settled.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "services/ads/AdCallJournal.h"
#include "services/ads/AdEnums.h"
#include "services/ads/IMediationManager.h"
#include "services/analytics/ImpressionData.h"

class AdManager : public engine::Behaviour {
public:
    // The first facade created. When no scene holds one, the first use makes it (with its back end),
    // so callers never find it missing.
    static AdManager& Instance();
    static bool HasInstance();
    // The facade object, named "AdManager", with its back end on the child "MaxMediationController".
    static AdManager* Create(engine::Transform* parent = nullptr);

    // Callbacks of the moment. onLoaded and onFailedToLoad are never invoked.
    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
    std::function<void()> onOpening, onClosed, onLeavingApplication;
    // The pending reward, paid (and dropped) by the back end.
    std::function<void()> onGetReward;
    // Every paid app-open, interstitial and rewarded impression.
    engine::Event<const ImpressionData&> OnRevenuePaid;

    // The back end; null before Init (or once it is gone).
    IMediationManager* Mediation() const;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    bool ShowAd(const std::string& placement, AdEnums::ShowType type);
    bool ShowAd(const std::string& placement, AdEnums::ShowType type, std::function<void()> onOpened,
                std::function<void()> onClosedCallback, std::function<void()> onLeavingApplicationCallback,
                std::function<void()> onGetRewardCallback);
    void RegisterInterstitialListener(std::function<void()> onOpened, std::function<void()> onClosedCallback,
                                      std::function<void()> onLeavingApplicationCallback,
                                      std::function<void()> onGetRewardCallback);
    // Asks for a load of the kind when it is not ready.
    bool IsInterstitialLoaded(AdEnums::ShowType type);
    // A rewarded video is ready; when not, an interstitial (its fallback) is asked for.
    bool IsReady();
    // The rewarded request: the video, else an interstitial that pays the reward when closed. The
    // reward is paid only through onRewarded.
    RewardAdStatus ShowAdsReward(std::function<void()> onRewarded, const std::string& placement,
                                 bool isAutoLog);
    bool ShowBanner();
    void HideBanner();
    void ShowMREC(bool isActive);
    bool IsShowingMrec();
    bool IsShowingAds();
    // The mediation app-open ad (from the second launch on).
    void ShowAOA();

    // The requests made of the facade, in order ("Init", "ShowAOA", "ShowAd" with "placement,type",
    // "ShowAdsReward" with its placement ...).
    using RecordedCall = AdCallRecord;
    std::vector<RecordedCall> recordedCalls;
    void ClearRecorded() { recordedCalls.clear(); }
    int CountOf(const std::string& operation) const { return AdCallJournal::Count(recordedCalls, operation); }

private:
    engine::Ref<engine::Behaviour> mediation_;
    static inline engine::Ref<AdManager> instance_;
};
