#include "services/ads/AdmobMediationController.h"

#include "core/helpers/DebugCustom.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

namespace collab = platform::collab;

void AdmobMediationController::OnDestroy() {
    // The views are the network's, drawn over the app: none may outlive the controller that answers them.
    DestroyViews(true);
}

void AdmobMediationController::LoadBannerAd() {
    recordedCalls.push_back("LoadBannerAd");
    DestroyViews(false);
    const collab::AdSize size =
        collab::CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(collab::FullWidth());
    const char* unit = kAdUnits[index % 3];
    ++index;
    currentBannerView = BannerView::Create(unit, size, collab::AdPosition::Bottom);
    collab::AdRequest request;
    request.AddExtra("collapsible", "bottom");
    currentBannerView->LoadAd(request);
    _listBannerView.push_back(currentBannerView);
    RegisterCallbacks(*currentBannerView);
}

void AdmobMediationController::RegisterCallbacks(BannerView& view) {
    engine::Ref<AdmobMediationController> self = this;
    std::weak_ptr<BannerView> weak = view.weak_from_this();
    view.OnBannerAdLoaded.AddListener([self, weak] {
        auto loaded = weak.lock();
        if (self && loaded) self->OnBannerLoaded(*loaded);
    });
    view.OnBannerAdLoadFailed.AddListener([self](const collab::LoadAdError& error) {
        if (self) self->OnBannerLoadFailed(error);
    });
    view.OnAdPaid.AddListener([](const collab::AdValue& value) {
        DebugCustom::Log("collab banner paid ", value.valueMicros, " ", value.currencyCode);
    });
    view.OnAdImpressionRecorded.AddListener([] { DebugCustom::Log("collab banner impression recorded"); });
    view.OnAdClicked.AddListener([] { DebugCustom::Log("collab banner clicked"); });
    view.OnAdFullScreenContentOpened.AddListener(
        [] { DebugCustom::Log("collab banner full-screen content opened"); });
    view.OnAdFullScreenContentClosed.AddListener(
        [] { DebugCustom::Log("collab banner full-screen content closed"); });
}

void AdmobMediationController::DestroyBannerView(bool isForceDestroy) {
    recordedCalls.push_back(std::string("DestroyBannerView:") + (isForceDestroy ? "true" : "false"));
    DestroyViews(isForceDestroy);
}

void AdmobMediationController::DestroyViews(bool isForceDestroy) {
    if (isForceDestroy) {
        for (auto& view : _listBannerView)
            if (Usable(view)) view->Destroy();
        _listBannerView.clear();
        isLoaded = false;
        currentBannerView = nullptr;
        return;
    }
    if (static_cast<int>(_listBannerView.size()) <= kMaxKeptViews) return;
    std::erase(_listBannerView, currentBannerView);
    for (auto& view : _listBannerView)
        if (Usable(view)) view->Destroy();
    _listBannerView.clear();
    if (currentBannerView) _listBannerView.push_back(currentBannerView);
}

void AdmobMediationController::ShowBanner() {
    // The kept views all stand at the bottom edge: only the current one goes on screen, or an older one
    // left enlarged would stand over the newer one's strip.
    for (auto& view : _listBannerView)
        if (Usable(view) && view != currentBannerView) view->Hide();
    if (!Usable(currentBannerView)) return;
    currentBannerView->Show();
    if (currentBannerView->IsLoaded()) AdManager::Instance().HideBanner();  // it takes the bottom edge
}

bool AdmobMediationController::IsShowingBanner() const {
    for (const auto& view : _listBannerView)
        if (Usable(view) && view->IsVisible() && view->IsLoaded()) return true;
    return false;
}

bool AdmobMediationController::IsCollabBannerOnScreen() {
    return Instance && Instance->IsShowingBanner();
}

void AdmobMediationController::HideBanner() {
    for (auto& view : _listBannerView)
        if (Usable(view)) view->Hide();
    if (Usable(currentBannerView)) currentBannerView->Hide();
}

bool AdmobMediationController::IsShowingEnlarged() const {
    for (const auto& view : _listBannerView)
        if (Usable(view) && view->IsVisible() && view->IsExpanded()) return true;
    return false;
}

void AdmobMediationController::OnBannerLoaded(BannerView& loaded) {
    // A late answer to an earlier request: that view is no longer the one to show.
    if (&loaded != currentBannerView.get() && !loaded.IsDestroyed()) loaded.Hide();
    ActAdsLoaded.Invoke();
    // A loaded banner restarts the collapsible interval even when it came back ordinary.
    TalmorAdManager::cappedTimeCollab = engine::Clock::Monotonic();
    isLoaded = true;
    if (Usable(currentBannerView) && currentBannerView->IsCollapsible()) {
        AdManager::Instance().HideBanner();
        ShowBanner();
        AdManager::Instance().ShowMREC(false);
        ActAdsCollabLoaded.Invoke();
        Invoke(kAutoDestroySeconds, [self = engine::Ref<AdmobMediationController>(this)] {
            if (self) self->AutoDestroyCollabBanner();
        });
        return;
    }
    HideBanner();  // first, so that the mediation banner finds the bottom edge free
    TalmorAdManager::ShowBannerMediation();
}

void AdmobMediationController::OnBannerLoadFailed(const collab::LoadAdError& error) {
    DebugCustom::LogError("collab banner failed to load: ", error.code, " ", error.message);
    if (AdManager::Instance().IsShowingMrec()) return;
    HideBanner();
    TalmorAdManager::ShowBannerMediation();
}

void AdmobMediationController::AutoDestroyCollabBanner() {
    if (!BrisvelRemoteConfig::GetBoolConfig("config_auto_destroy_collab", false)) return;
    // It stays the current view (and isLoaded stays true) until the next request replaces it; Usable
    // keeps the later shows and hides away from it.
    std::erase(_listBannerView, currentBannerView);
    if (Usable(currentBannerView)) currentBannerView->Destroy();
    HideBanner();
    TalmorAdManager::ShowBannerMediation();
}

namespace {
// Back to a fresh process's state when the tests reset everything.
void ResetAdsLoadedEvents() {
    AdmobMediationController::ActAdsLoaded.RemoveAllListeners();
    AdmobMediationController::ActAdsCollabLoaded.RemoveAllListeners();
}
const engine::ResetHook kAdsLoadedEventsReset{engine::ResetStage::Game, "ads loaded events",
                                              ResetAdsLoadedEvents};
}  // namespace
