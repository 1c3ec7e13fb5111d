#pragma once
// The analytics and remote-configuration service object. It creates itself from the template
// "GameService" the first time anything asks for it (the first analytics call or the game
// controller's start) and stays across scene loads. On start it has the analytics SDK check its
// dependencies; when they are available it switches analytics on, starts remote configuration and its
// one fetch, sends the start-up user properties and starts the revenue reporter.
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

enum class VerifyFirebase : int { Verifying = 0, Done = 1, Error = 2 };

class GameService : public engine::Behaviour {
public:
    static constexpr const char* kTemplateName = "GameService";
    static constexpr int64_t kSessionTimeoutSeconds = 30 * 60;

    // The one service object, found in the loaded scenes or created from its template. The game
    // controller's start calls this to start the service.
    static GameService* Instance();
    static void RegisterTemplate();  // the "GameService" template: an object with this component

    // The analytics service may be called: every analytics call tests this.
    bool FirebaseInitialized = false;
    // The dependency check's outcome, written by its worker thread.
    VerifyFirebase firebaseReady() const { return readyState_->load(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForDependencies();
    void InitializeAnalyticsService();
    static void SendStartUpUserProperties();

    // Shared with the worker's completion, so it stays valid if this object goes first.
    std::shared_ptr<std::atomic<VerifyFirebase>> readyState_ =
        std::make_shared<std::atomic<VerifyFirebase>>(VerifyFirebase::Verifying);
    bool checkRequestThrew_ = false;
    bool isDuplicate_ = false;
    static inline engine::Ref<GameService> instance_;
};
