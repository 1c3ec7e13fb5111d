#include "services/ads/UiTeaBreak.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"
#include "services/analytics/Analytics.h"
#include "ui/popups/PopupBuilders.h"

UiTeaBreak* UiTeaBreak::Create(engine::Transform* parent) {
    engine::BuildScope scope;  // the fields are wired before anything wakes
    engine::GameObject* root = PopupBuilders::CanvasRoot("UiTeaBreak", kSortingOrder, parent);
    auto* teaBreak = root->AddComponent<UiTeaBreak>();
    // The shade takes every touch: the frozen game beneath gets none.
    engine::Image* panel = PopupBuilders::Backdrop("teaBreakPanel", root->transform(), {0.04f, 0.05f, 0.12f, 0.78f});
    engine::Transform* on = panel->transform();
    engine::Image* card = PopupBuilders::Panel("Card", on, {0, 60}, {760, 860}, PopupBuilders::kCard);
    card->cornerRadius = 60;
    PopupBuilders::Label("txtTitle", card->transform(), "Tea break!", {0, 320}, {680, 120}, 84, PopupBuilders::kInk, true);
    PopupBuilders::Label("txtHint", card->transform(), "The game goes on after a short ad", {0, 220}, {680, 80}, 42,
                         {0.4f, 0.38f, 0.45f, 1});
    PopupBuilders::Panel("Ring", card->transform(), {0, -90}, {440, 440}, {0.88f, 0.85f, 0.8f, 1},
                         engine::Image::Shape::Circle)
        ->raycastTarget = false;
    engine::Image* progress = PopupBuilders::Panel("imgProgress", card->transform(), {0, -90}, {440, 440},
                                                   PopupBuilders::kAccent, engine::Image::Shape::Circle);
    progress->type = engine::Image::Type::Filled;
    progress->fillMethod = engine::Image::FillMethod::Radial360;
    progress->fillOrigin = engine::Image::Origin360::Top;
    progress->fillClockwise = false;
    progress->raycastTarget = false;
    PopupBuilders::Panel("RingHole", card->transform(), {0, -90}, {320, 320}, PopupBuilders::kCard,
                         engine::Image::Shape::Circle)
        ->raycastTarget = false;
    teaBreak->teaBreakPanel = panel->gameObject();
    teaBreak->imgProgress = progress;
    teaBreak->txtTeaBreakCountDown = PopupBuilders::Label("txtTeaBreakCountDown", card->transform(), "3", {0, -90},
                                                          {300, 240}, 180, PopupBuilders::kInk, true);
    panel->gameObject()->SetActive(false);
    return teaBreak;
}

void UiTeaBreak::ShowTeaBreak(const std::string& requestedPlacement) {
    if (pause_.Taken()) return;  // one break at a time
    if (!AdManager::Instance().IsInterstitialLoaded(AdEnums::ShowType::INTERSTITIAL)) return;
    TalmorAdManager::cappedTimeNormalMode = engine::Clock::Monotonic();
    StartRoutine(ShowInter(kDuration, requestedPlacement));
}

engine::Routine UiTeaBreak::ShowInter(float breakDuration, std::string breakPlacement) {
    duration = breakDuration;
    placement = std::move(breakPlacement);
    if (teaBreakPanel) teaBreakPanel->SetActive(true);
    pause_.Take();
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
    if (!pause_.Taken()) return;
    pause_.Release();
    if (teaBreakPanel) teaBreakPanel->SetActive(false);
}

void UiTeaBreak::OnDisable() {
    EndBreak();  // its routine ends with it
}

void UiTeaBreak::OnDestroy() {
    EndBreak();
    if (Instance.get() == this) Instance = nullptr;
}
