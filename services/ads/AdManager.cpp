/*
 * Takes the game's ad requests, checks whether an ad of the wanted kind is ready and passes them
 * to a mediation back end. Init has to come first: until it finds a back end, Mediation returns
 * null and requests for a video, interstitial or banner come to nothing. The callbacks live on the
 * facade as one shared set, so a new registration replaces the last. ShowAdsReward builds on the
 * other methods: it chooses video or interstitial, sets the reward callback and goes through
 * ShowAd.
 */
#include "services/ads/AdManager.h"

#include <exception>

#include "core/helpers/DebugCustom.h"
#include "platform/ads/NetworkReachability.h"
#include "services/ads/AdmobMediationController.h"
#include "services/ads/MaxMediationController.h"
#include "services/analytics/Analytics.h"

using ShowType = AdEnums::ShowType;

AdManager& AdManager::Instance() {
    if (!instance_) Create();
    return *instance_;
}

bool AdManager::HasInstance() {
    return static_cast<bool>(instance_);
}

AdManager* AdManager::Create(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("AdManager", parent);
    auto* facade = object->AddComponent<AdManager>();
    // Init looks only at the first child, so the back end must be attached before any other child
    // of this object.
    engine::GameObject* backEnd = engine::GameObject::Create("MaxMediationController", object->transform());
    backEnd->AddComponent<MaxMediationController>();
    // Inside a scene build the facade wakes later; it is the instance from now on all the same.
    if (!instance_) instance_ = facade;
    return facade;
}

void AdManager::Awake() {
    // A second facade removes its whole object, back end included, and leaves the first in place.
    // When Create has already set the instance to this facade, the test lets it through.
    if (instance_ && instance_.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
    // Only a root object is marked to survive scene loads; a facade under a parent shares that
    // parent's lifetime.
    if (!transform()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    // The comparison matters when a duplicate is destroyed: without it, the duplicate would clear
    // the pointer to the surviving facade.
    if (instance_.get() == this) instance_ = nullptr;
}

IMediationManager* AdManager::Mediation() const {
    // Casts across from the stored Behaviour to the interface. A null reference casts to null, so
    // callers need just one check.
    return dynamic_cast<IMediationManager*>(mediation_.get());
}

void AdManager::Init() {
    AdCallJournal::Note(recordedCalls, "Init");
    // Cleared first, so that a repeated Init searches afresh and does not keep an old back end if
    // the search finds none.
    mediation_ = nullptr;
    if (transform()->childCount() > 0) {
        for (const auto& component : transform()->GetChild(0)->gameObject()->components()) {
            if (dynamic_cast<IMediationManager*>(component.get())) {
                mediation_ = dynamic_cast<engine::Behaviour*>(component.get());
                break;
            }
        }
    }
    if (IMediationManager* mediation = Mediation())
        mediation->Init();
    else
        DebugCustom::LogError("AdManager: no mediation back end on the first child");
}

// True means the request passed the readiness check, not that an ad appeared: NO_AD returns true
// with nothing shown. BANNER and INTERSTITIAL_REWARD end in false, as the check does not handle
// them.
bool AdManager::ShowAd(const std::string& placement, ShowType type) {
    AdCallJournal::Note(recordedCalls, "ShowAd", placement + "," + std::to_string(static_cast<int>(type)));
    // This check also acts: it starts a load when the ad is missing, and for NO_AD it runs
    // onClosed.
    if (!IsInterstitialLoaded(type)) {
        if (type == ShowType::INTERSTITIAL) Analytics::LogEventByName("Monetize_no_interstitial");
        return false;
    }
    IMediationManager* mediation = Mediation();
    if (type == ShowType::INTERSTITIAL && mediation) mediation->ShowInterstitial(placement);
    if (type == ShowType::VIDEO_REWARD && mediation) mediation->ShowRewardedAd(placement);
    return true;
}

bool AdManager::ShowAd(const std::string& placement, ShowType type, std::function<void()> onOpened,
                       std::function<void()> onClosedCallback,
                       std::function<void()> onLeavingApplicationCallback,
                       std::function<void()> onGetRewardCallback) {
    // Registered before the show, because a NO_AD request calls onClosed from within ShowAd. The
    // callbacks stay registered even when ShowAd returns false.
    RegisterInterstitialListener(std::move(onOpened), std::move(onClosedCallback),
                                 std::move(onLeavingApplicationCallback), std::move(onGetRewardCallback));
    return ShowAd(placement, type);
}

void AdManager::RegisterInterstitialListener(std::function<void()> onOpened,
                                             std::function<void()> onClosedCallback,
                                             std::function<void()> onLeavingApplicationCallback,
                                             std::function<void()> onGetRewardCallback) {
    // All four are overwritten together, so an empty argument removes the earlier callback of that
    // kind.
    onOpening = std::move(onOpened);
    onClosed = std::move(onClosedCallback);
    onLeavingApplication = std::move(onLeavingApplicationCallback);
    onGetReward = std::move(onGetRewardCallback);
}

bool AdManager::IsInterstitialLoaded(ShowType type) {
    IMediationManager* mediation = Mediation();
    switch (type) {
        case ShowType::VIDEO_REWARD: {
            if (!mediation) return false;
            const bool loaded = mediation->IsLoadRewardedAd();
            // The load is for a later attempt; this call still answers false, even if the ad were
            // to arrive at once.
            if (!loaded) mediation->LoadRewardedAd();
            return loaded;
        }
        case ShowType::INTERSTITIAL: {
            if (!mediation) return false;
            const bool loaded = mediation->IsLoadInterstitial();
            if (!loaded) mediation->LoadInterstitial();
            return loaded;
        }
        case ShowType::NO_AD:
            // With no ad to wait for, the closing callback runs immediately, so a caller that
            // continues its flow there is not left hanging.
            if (onClosed) onClosed();
            return true;
        default:
            return false;
    }
}

// Speaks for the rewarded video alone: false does not mean that no interstitial is available.
// ShowAdsReward checks that separately right afterwards.
bool AdManager::IsReady() {
    IMediationManager* mediation = Mediation();
    if (!mediation) return false;
    if (mediation->IsLoadRewardedAd()) return true;
    mediation->LoadInterstitial();
    return false;
}

RewardAdStatus AdManager::ShowAdsReward(std::function<void()> onRewarded, const std::string& placement,
                                        bool isAutoLog) {
    AdCallJournal::Note(recordedCalls, "ShowAdsReward", placement);
    struct Closure {
        std::function<void()> onRewarded;
        std::string placement;
    };
    const Closure closure{std::move(onRewarded), placement};
    // Both early exits, here and when neither ad is loaded, leave the registered callbacks
    // untouched and never run onRewarded, so the caller must act on the returned status.
    if (!platform::Network::IsReachable()) {
        if (isAutoLog) {
            Analytics::LogEventByName("Monetize_reward_no_internet");
            Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        return RewardAdStatus::NoInternet;
    }
    RewardAdStatus status;
    ShowType kind;
    std::function<void()> reward;
    if (IsReady()) {
        status = RewardAdStatus::ShowVideoReward;
        kind = ShowType::VIDEO_REWARD;
        // Runs when the reward is paid, not when the video is requested. Placement "hint" logs
        // "vd_hint", whatever isAutoLog says; the interstitial path below logs no such event.
        reward = [closure] {
            Analytics::LogEventByName("vd_" + closure.placement);
            if (closure.onRewarded) closure.onRewarded();
        };
    } else {
        if (isAutoLog) Analytics::LogEventByName("Monetize_no_reward");
        IMediationManager* mediation = Mediation();
        if (!mediation || !mediation->IsLoadInterstitial()) {
            if (isAutoLog) {
                Analytics::LogEventByName("Monetize_no_interstitial");
                Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
            }
            return RewardAdStatus::NoVideoNoInterstitialReward;
        }
        // Set before ShowAd, so the back end already knows that the coming interstitial stands in
        // for a rewarded video.
        mediation->SetInterBackup();
        status = RewardAdStatus::ShowInterstitialReward;
        kind = ShowType::INTERSTITIAL;
        reward = [closure] {
            if (closure.onRewarded) closure.onRewarded();
        };
    }
    // Callbacks left over from an earlier ShowAd are dropped, or they could fire for this ad. This
    // happens only once an ad is known to be loaded.
    onOpening = nullptr;
    onClosed = nullptr;
    onLeavingApplication = nullptr;
    onGetReward = std::move(reward);
    // Adds a second journal entry: a video for "hint" is noted as "ShowAdsReward" with "hint",
    // then "ShowAd" with "hint,2". The status was settled earlier and does not depend on what
    // ShowAd returns.
    ShowAd(placement, kind);
    return status;
}

bool AdManager::ShowBanner() {
    AdCallJournal::Note(recordedCalls, "ShowBanner");
    IMediationManager* mediation = Mediation();
    if (!mediation) return false;
    // One banner at the bottom edge: while the second network's is up, the mediation banner waits.
    if (AdmobMediationController::IsCollabBannerOnScreen()) return false;
    // A standard exception from the back end is logged and becomes false, so a banner failure of
    // that kind does not reach the caller.
    try {
        return mediation->ShowBanner();
    } catch (const std::exception& error) {
        DebugCustom::Log("ShowBanner failed: ", error.what());
        return false;
    }
}

void AdManager::HideBanner() {
    AdCallJournal::Note(recordedCalls, "HideBanner");
    if (IMediationManager* mediation = Mediation()) mediation->HideBanner();
}

// Unlike the banner calls, this one adds no journal entry.
void AdManager::ShowMREC(bool isActive) {
    DebugCustom::Log("ShowMREC ", isActive);
    // An enlarged collapsible banner hides the MREC when it arrives; one already up keeps it hidden
    // too, or the MREC would stand half under it.
    if (isActive && AdmobMediationController::Instance &&
        AdmobMediationController::Instance->IsShowingEnlarged()) {
        DebugCustom::Log("MREC held back: the collapsible banner is enlarged");
        return;
    }
    // Requests to hide always get this far; only showing is held back above.
    if (IMediationManager* mediation = Mediation()) mediation->ShowMRecVisibility(isActive);
}

bool AdManager::IsShowingMrec() {
    IMediationManager* mediation = Mediation();
    return mediation && mediation->IsShowingMrec();
}

bool AdManager::IsShowingAds() {
    IMediationManager* mediation = Mediation();
    return mediation && mediation->IsShowingAds();
}

// Before Init the request is still noted in the journal, but nothing is shown and it is not kept
// for later.
void AdManager::ShowAOA() {
    AdCallJournal::Note(recordedCalls, "ShowAOA");
    if (IMediationManager* mediation = Mediation()) mediation->ShowAdIfReady();
}
