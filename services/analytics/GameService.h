#pragma once
// The analytics and remote-configuration service object. It creates itself from the template
// "GameService" the first time anything asks for it (the first analytics call or the game
// controller's start) and stays across scene loads. On start it has the analytics SDK check its
// dependencies; when they are available it switches analytics on, starts remote configuration and its
// one fetch, sends the start-up user properties and starts the revenue reporter.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
    // A call may go out now: the service is initialised and nothing kept from before is still waiting
    // (so that the order of the calls holds).
    bool ReadyToSend() const { return FirebaseInitialized && kept_.empty(); }
    // Keeps an analytics call made before the service was ready; it runs, in order and once, when the
    // service is ready and remote configuration has taken its defaults (the switches of some event
    // families read it).
    // A service that failed to start keeps nothing: its calls are dropped.
    void KeepUntilReady(std::function<void()> call) {
        if (!neverReady_) kept_.push_back(std::move(call));
    }
    size_t keptCount() const { return kept_.size(); }
    // The dependency check's outcome, written by its worker thread.
    VerifyFirebase firebaseReady() const { return readyState_->load(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForDependencies();
    void InitializeAnalyticsService();
    static void SendStartUpUserProperties();
    void SendKept();
    void NeverReady();

    // Shared with the worker's completion, so it stays valid if this object goes first.
    std::shared_ptr<std::atomic<VerifyFirebase>> readyState_ =
        std::make_shared<std::atomic<VerifyFirebase>>(VerifyFirebase::Verifying);
    std::vector<std::function<void()>> kept_;
    bool neverReady_ = false;
    bool checkRequestThrew_ = false;
    bool isDuplicate_ = false;
    static inline engine::Ref<GameService> instance_;
};
