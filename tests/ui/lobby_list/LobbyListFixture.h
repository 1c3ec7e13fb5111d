#pragma once
// The real master scene (its lobby list and HUDs included) over the game-flow fixture, with a few
// mini-game scenes registered, the by-name analytics events switched on, and helpers that find a
// game's tile in the recycling list and press buttons through the input, as a finger does.
#include <string>
#include <vector>

#include "core/game_manager/GameFlowFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "platform/ads/AudioAdSdk.h"
#include "platform/ads/AudioAdStandInSettings.h"
#include "platform/device/Device.h"
#include "services/notifications/NotificationHelper.h"
#include "ui/BannerRoom.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameChallenge.h"
#include "ui/hud/UIInGameNormal.h"
#include "ui/lobby_list/AnimalCellView.h"
#include "ui/lobby_list/ItemChooseLevel.h"
#include "ui/lobby_list/PopUpUnlockLevel.h"
#include "ui/lobby_list/UIChooseLevel.h"

class LobbyListTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        engine::EventSystem::EnsureInstalled();  // taps reach the buttons
        NotificationHelper::ClearRecorded();
        platform::Device::Vibration().ClearCalls();
        platform::AudioAdSdk::Reset();
        platform::ResetAudioAdsStandIn();
    }
    void TearDown() override {
        platform::AudioAdSdk::Reset();
        platform::ResetAudioAdsStandIn();
        BannerRoom::reachOverride = -1;
        GameFlowTest::TearDown();
    }

    // Registers the games, launches the master scene with analytics running (and the by-name events
    // on, plus any remote values given), and makes `order` the lobby's base order.
    void Launch(const std::vector<int>& order, platform::ConfigValues remote = {}) {
        for (int id : order) RegisterGame(id);
        remote.emplace("config_off_fire_old_by_name_event", "false");
        back.remoteConfig->remote = remote;
        StartAnalytics();
        ASSERT_NE(LaunchMaster(), nullptr);
        SoundManager::Instance();  // the lobby's music has made it by the time anything is tapped
        SetOrder(order);
        back.analytics->records.clear();
        TalmorAdManager::ClearRecorded();
    }

    // Every authored lobby order becomes `order`, and the controller applies it.
    void SetOrder(const std::vector<int>& order) {
        for (auto& candidate : Data()->ListDataConfigChooseMinigames) {
            candidate->ListLevelChoose.clear();
            for (int id : order) candidate->ListLevelChoose.push_back(static_cast<LEVEL_NAME>(id));
        }
        Game()->CheckChangeOrderMinigame();
    }

    // Opens the lobby list as the navigation bar does and lets its views come up.
    void OpenList() {
        Ui()->OpenChooseLevel(true);
        Frames(2);
    }

    UIChooseLevel* List() const { return Ui()->UIChooseLevel.get(); }
    UIInGameNormal* Hud() const { return Ui()->UIInGameNormal.get(); }

    std::vector<int> Displayed() const {
        std::vector<int> ids;
        for (LEVEL_NAME level : List()->ListLevelChoose) ids.push_back(ToInt(level));
        return ids;
    }

    // The rows the list shows now, in order.
    std::vector<AnimalCellView*> Rows() const {
        std::vector<AnimalCellView*> rows;
        for (auto& [row, view] : List()->scroller->VisibleRows())
            rows.push_back(view->GetComponent<AnimalCellView>());
        return rows;
    }

    // The shown tile of a game, or null.
    ItemChooseLevel* TileOf(int game) const {
        for (AnimalCellView* row : Rows())
            for (ItemChooseLevel* item : {row->itemLevel1.get(), row->itemLevel2.get()})
                if (item && item->gameObject()->activeInHierarchy() && item->numChoose == game) return item;
        return nullptr;
    }

    // Presses and releases on the centre of a button through the input: one frame down, one up.
    static void Tap(engine::Component* button) {
        ASSERT_NE(button, nullptr);
        engine::Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        engine::Runtime::StepFrames(1);
        engine::Input::InjectPointer(at, false);
        engine::Runtime::StepFrames(1);
    }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // How often each game's scene was built so far ("load N" reports).
    static int Loads(int id) { return CountOf(FlowEvents(), "load " + std::to_string(id)); }
    int Interstitials(const std::string& placementAndForce) const {
        int n = 0;
        for (const auto& call : TalmorAdManager::recordedCalls)
            if (call.operation == "ShowInterstitial" && call.argument == placementAndForce) ++n;
        return n;
    }
    std::vector<std::string> ByNameEvents(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& record : back.analytics->Events())
            if (record.name.rfind(prefix, 0) == 0) names.push_back(record.name);
        return names;
    }
};
