#include "services/ads/UiTeaBreak.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"

void UiTeaBreak::ShowTeaBreak(const std::string& requestedPlacement) {
    if (holdsTimeScale_) return;  // one break at a time
    if (!AdManager::Instance().IsInterstitialLoaded(AdEnums::ShowType::INTERSTITIAL)) return;
    TalmorAdManager::cappedTimeNormalMode = engine::Clock::Monotonic();
    StartRoutine(ShowInter(kDuration, requestedPlacement));
}

engine::Routine UiTeaBreak::ShowInter(float breakDuration, std::string breakPlacement) {
    duration = breakDuration;
    placement = std::move(breakPlacement);
    if (teaBreakPanel) teaBreakPanel->SetActive(true);
    holdsTimeScale_ = true;
    engine::Time::timeScale = 0;
    elapsed = 0;
    ShowCountdown();
    while (elapsed < duration) {
        auto frame = engine::NextFrame();
        co_await frame;
        if (!PanelShown()) {  // hidden from outside: the game must not stay frozen
            EndBreak();
            co_return;
        }
        elapsed += engine::Time::unscaledDeltaTime;
        ShowCountdown();
    }
    AdManager::Instance().ShowAd(placement, AdEnums::ShowType::INTERSTITIAL);
    Analytics::LogEventByName(placement);
    // Real time is held while the ad covers the app, so this ends just after the ad closes.
    auto settle = engine::WaitForSecondsRealtime(kResumeSeconds);
    co_await settle;
    EndBreak();
}

void UiTeaBreak::ShowCountdown() {
    if (imgProgress) imgProgress->fillAmount = std::clamp(1 - elapsed / duration, 0.f, 1.f);
    // The last frame overshoots the duration; the player never sees a "0".
    const int secondsLeft = std::max(1, static_cast<int>(duration - elapsed + 1));
    if (txtTeaBreakCountDown) txtTeaBreakCountDown->text = std::to_string(secondsLeft);
}

bool UiTeaBreak::PanelShown() const {
    return !teaBreakPanel || teaBreakPanel->activeInHierarchy();
}

void UiTeaBreak::EndBreak() {
    if (!holdsTimeScale_) return;
    holdsTimeScale_ = false;
    engine::Time::timeScale = 1;
    if (teaBreakPanel) teaBreakPanel->SetActive(false);
}

void UiTeaBreak::OnDisable() {
    EndBreak();  // its routine ends with it
}

void UiTeaBreak::OnDestroy() {
    EndBreak();
    if (Instance.get() == this) Instance = nullptr;
}
