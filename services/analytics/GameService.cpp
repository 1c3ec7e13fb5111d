#include "services/analytics/GameService.h"

#include <exception>
#include <string>

#include "core/helpers/SaturatingMath.h"
#include "engine/core/Scene.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsDeps.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/remote_config/BrisvelConfig.h"
#include "services/remote_config/BrisvelRemoteConfig.h"

using engine::Log;
using platform::Platform;

void GameService::RegisterTemplate() {
    engine::Templates::Register(kTemplateName,
                                [](engine::GameObject& root) { root.AddComponent<GameService>(); });
}

GameService* GameService::Instance() {
    if (auto* existing = instance_.get(); existing && !existing->IsDestroyPending()) return existing;
    if (auto* found = engine::FindObjectOfType<GameService>(); found && !found->IsDestroyPending()) {
        instance_ = found;
        return found;
    }
    if (!engine::Templates::Has(kTemplateName)) RegisterTemplate();
    engine::GameObject* object = engine::Templates::Instantiate(kTemplateName);
    GameService* service = object ? object->GetComponent<GameService>() : nullptr;
    if (!service) {
        Log::Error("the template \"{}\" has no GameService; one is made in place", kTemplateName);
        if (object) engine::Destroy(object);
        object = engine::GameObject::Create(kTemplateName);
        service = object->AddComponent<GameService>();
    }
    object->name = kTemplateName;
    engine::DontDestroyOnLoad(object);
    instance_ = service;
    return service;
}

void GameService::Awake() {
    if (auto* existing = instance_.get(); existing && existing != this && !existing->IsDestroyPending()) {
        isDuplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void GameService::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void GameService::Start() {
    if (isDuplicate_) return;
    auto state = readyState_;
    try {
        // The completion comes on the SDK's worker thread: it may only publish the outcome.
        Platform::Analytics().CheckAndFixDependenciesAsync([state](platform::DependencyStatus status) {
            state->store(status == platform::DependencyStatus::Available ? VerifyFirebase::Done
                                                                         : VerifyFirebase::Error);
        });
    } catch (const std::exception& e) {
        checkRequestThrew_ = true;
        state->store(VerifyFirebase::Error);
        Log::Error("firebase Ready Error: {}", e.what());
    }
    StartRoutine(WaitForDependencies());
}

engine::Routine GameService::WaitForDependencies() {
    while (readyState_->load() == VerifyFirebase::Verifying) {
        auto nextFrame = engine::NextFrame();
        co_await nextFrame;
    }
    if (readyState_->load() == VerifyFirebase::Done) {
        InitializeAnalyticsService();
    } else {
        NeverReady();
        // Logged here rather than on the worker thread, which must touch nothing but the state.
        if (!checkRequestThrew_) Log::Error("firebase Ready  Error");
    }
}

void GameService::InitializeAnalyticsService() {
    try {
        FirebaseInitialized = true;
        platform::Task<> defaults = BrisvelRemoteConfig::RemoteConfigFirebaseInit();
        BrisvelRemoteConfig::FetchData();
        Platform::Analytics().SetAnalyticsCollectionEnabled(true);
        SendStartUpUserProperties();
        Platform::Analytics().SetSessionTimeoutDuration(kSessionTimeoutSeconds);
        AnalyticsRevenueAds::Init();
        // Last: the kept calls (the start-up's own among them while any is waiting) go out once the
        // configuration their switches read is there.
        engine::Ref<GameService> self(this);
        defaults.ContinueWith([self](const platform::Task<>&) {
            if (self) self->SendKept();
        });
    } catch (const std::exception& e) {
        Log::Error("Init Firebase Error: {}", e.what());
        FirebaseInitialized = false;
        NeverReady();
    }
}

// The service will not come up this launch: what was kept is dropped and nothing more is kept.
void GameService::NeverReady() {
    neverReady_ = true;
    kept_.clear();
}

void GameService::SendKept() {
    // Taken out first: the calls now go straight to the service, and one kept call cannot run twice.
    auto kept = std::move(kept_);
    kept_.clear();
    for (auto& call : kept) call();
}

void GameService::SendStartUpUserProperties() {
    // A scene started alone has no player store to count days in: the property is left out.
    if (PlayerDataManager::Instance.get())
        Analytics::SetDaysPlaying(std::to_string(Helper::GetDaysPlaying()));
    Analytics::SetInstallVersion(BrisvelConfig::VersionName);
    Analytics::SetLevelReach(std::to_string(SaturatingAdd(PlayerLevelDataManager::GetLevel(), 1)));
    const char* userType = nullptr;
    switch (static_cast<int>(PlayerDataManager::GetUserType())) {
        case 0:
            userType = "USER_FREE";
            break;
        case 2:
            userType = "USER_WATCH_5_VIDEO";
            break;
        case 3:
            userType = "USER_WATCH_10_INTER";
            break;
        case 4:
            userType = "USER_SUPER_ADS";
            break;
        default:
            break;  // an unknown stored type sends none
    }
    if (userType) Analytics::SetUserType(userType);
}
