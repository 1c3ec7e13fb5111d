#pragma once
// The live event's claims and shop on the real master scene (UI root, sound, player data, ads and
// analytics), over a store that can be cut off after any write, as if the app stopped right there,
// and then reopened as the next start finds it.
#include <memory>
#include <string>

#include "core/player_data/PendingGrants.h"
#include "engine/prefs/Prefs.h"
#include "games/voice/live_event/LiveOpsController.h"
#include "games/voice/live_event/LiveOpsDataManager.h"
#include "games/voice/live_event/LiveOpsRewards.h"
#include "lobby/popups/LobbyPopupFixture.h"
#include "lobby/popups/LobbyPopups.h"

// Writes through to one shared store until the key `stopAfter` has been written; everything later is
// lost, as the writes of a process that died.
class StoppableStore : public engine::PrefsBackend {
public:
    explicit StoppableStore(std::shared_ptr<engine::PrefsBackend> inner) : inner_(std::move(inner)) {}
    bool Has(const std::string& key) const override { return inner_->Has(key); }
    bool Read(const std::string& key, engine::PrefType& type, std::string& raw) const override {
        return inner_->Read(key, type, raw);
    }
    void Write(const std::string& key, engine::PrefType type, const std::string& raw) override {
        if (stopped_) return;
        inner_->Write(key, type, raw);
        if (key == stopAfter) stopped_ = true;
    }
    void Delete(const std::string& key) override {
        if (!stopped_) inner_->Delete(key);
    }
    void DeleteAll() override {
        if (!stopped_) inner_->DeleteAll();
    }
    void ForEach(const std::function<void(const std::string&, engine::PrefType, const std::string&)>& fn)
        const override {
        inner_->ForEach(fn);
    }
    std::string stopAfter;

private:
    std::shared_ptr<engine::PrefsBackend> inner_;
    bool stopped_ = false;
};

class LiveOpsTest : public LobbyPopupTest {
protected:
    void SetUp() override {
        LobbyPopupTest::SetUp();
        UseStore();
        Launch();
        snowflake =
            std::make_shared<D_Lo_TypeCurrency>(D_Lo_TypeCurrency{"snowflake", "Snowflakes", "lo_snowflake"});
        bell = std::make_shared<D_Lo_TypeCurrency>(D_Lo_TypeCurrency{"bell", "Gold bells", "lo_bell"});
        event = std::make_shared<D_LiveOps>();
        event->id = "xmas_2026";
        event->startDate = {0, 15, 12, 2026};
        event->dayLast = 30;
        event->arrCurrencyToDisplay = {snowflake, bell};
        popup = engine::GameObject::Create("PopupLiveOps");
        StartController();
    }

    // A new store view over the same data: the next start after a stop.
    void UseStore(const std::string& stopAfter = "") {
        auto store = std::make_unique<StoppableStore>(data);
        store->stopAfter = stopAfter;
        engine::Prefs::Use(std::move(store));
    }
    void StartController() {
        if (controllerObject) engine::Destroy(controllerObject);
        controllerObject = engine::GameObject::Create("LiveOpsController");
        controller = controllerObject->AddComponent<LiveOpsController>();
        controller->dictData[0] = event;
        controller->Initialize();
    }

    D_LiveOpsTask Task(const std::string& id, CurrencyRef currency, int amount) const {
        D_LiveOpsTask task;
        task.idTask = id;
        task.reward = {std::move(currency), amount};
        LiveOpsDataManager::SetTaskDone(id);
        return task;
    }
    PopupRefresh Refresh() {
        return {popup, [this] { ++refreshes; }};
    }
    std::string Toast() const {
        UiPopupNoti* toast = Ui()->uiPopupNoti.get();
        return toast && toast->IsShow() ? toast->txtDisplay->text : std::string{};
    }
    static int Held(const CurrencyRef& currency) {
        return LiveOpsDataManager::GetCurrencyAmount(currency->id);
    }
    // Waits until the next rewarded video can be shown.
    static bool VideoReady() {
        return engine::Runtime::StepUntil(
            [] {
                auto* mediation = AdManager::Instance().Mediation();
                return mediation && mediation->IsLoadRewardedAd();
            },
            600);
    }

    std::shared_ptr<engine::PrefsBackend> data = engine::MakeMemoryPrefs();
    CurrencyRef snowflake, bell;
    std::shared_ptr<D_LiveOps> event;
    engine::GameObject* popup = nullptr;
    engine::GameObject* controllerObject = nullptr;
    LiveOpsController* controller = nullptr;
    int refreshes = 0;
};
