#pragma once
// The second ad network's collapsible banners, asked for by the ad policy (TalmorAdManager::
// LoadBannerCollab). Each request rotates over three ad units, creates a bottom banner view asking
// for the collapsible presentation, and keeps the view; more than ten kept views are pruned to the
// current one at the next request. Only the current view is ever shown. A collapsible fill hides the
// mediation banner and the MREC; an ordinary fill or a failure hides the kept views and brings the
// mediation banner back (a failure not while the MREC shows).
//
// With the remote bool "config_auto_destroy_collab" a collapsible banner is destroyed 3 s after it
// loaded; that view is never touched again, even while it is still the current one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "platform/ads/CollabBannerSdk.h"

class AdmobMediationController : public engine::Behaviour {
public:
    using BannerView = platform::collab::BannerView;

    // The controller created last; reads as null once it is destroyed.
    static inline engine::Ref<AdmobMediationController> Instance;
    AdmobMediationController() { Instance = this; }

    // The network's units, used in turn.
    static constexpr const char* kAdUnits[3] = {"collab-collapsible-0", "collab-collapsible-1",
                                                "collab-collapsible-2"};
    static constexpr int kMaxKeptViews = 10;
    static constexpr float kAutoDestroySeconds = 3;

    std::vector<std::shared_ptr<BannerView>> _listBannerView;  // created and not yet destroyed, oldest first
    std::shared_ptr<BannerView> currentBannerView;             // the last view created
    bool isLoaded = false;                                     // a view of this controller has loaded an ad
    int index = 0;                                             // requests made

    // Raised for every loaded view, and for a loaded view that came back collapsible. Static, so a
    // listener can subscribe before the controller exists (the lobby bar does at its set-up).
    static inline engine::Event<> ActAdsLoaded;
    static inline engine::Event<> ActAdsCollabLoaded;

    void OnDestroy() override;

    void LoadBannerAd();
    void DestroyBannerView(bool isForceDestroy);
    void ShowBanner();
    void HideBanner();
    bool IsLoaded() const { return isLoaded; }
    // One of its views is on screen (enlarged or as a strip). At most one is: the current one.
    bool IsShowingBanner() const;
    // The same for the controller that exists, false without one: the mediation banner waits for the
    // bottom edge to be free, so that two banners never stand there at once.
    static bool IsCollabBannerOnScreen();
    // One of its views is on screen enlarged: it takes the lower third, where the MREC would stand.
    bool IsShowingEnlarged() const;
    void AutoDestroyCollabBanner();

    // The requests made from outside, in order: "LoadBannerAd", "DestroyBannerView:false" ...
    std::vector<std::string> recordedCalls;

private:
    void DestroyViews(bool isForceDestroy);
    void RegisterCallbacks(BannerView& view);
    void OnBannerLoaded(BannerView& loaded);
    void OnBannerLoadFailed(const platform::collab::LoadAdError& error);
    // Calls on a view destroyed by the auto-destroy would reach a dead native view.
    static bool Usable(const std::shared_ptr<BannerView>& view) { return view && !view->IsDestroyed(); }
};
