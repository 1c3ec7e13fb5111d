#pragma once
// Toilet picking's round under the real master scene, headless: the shipped scene entered from the
// lobby's list (the start panel) or replayed, played on the fixed-step clock with taps on its buttons and
// drags of its guests, and what it reported (events, ad requests, stored level).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToiletPickingFixture.h"
#include "core/catalogue/ListLevels.h"
#include "core/game_manager/GameManager.h"
#include "core/level/CameraController.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "games/common/LevelTimer.h"
#include "games/common/UiRevive.h"
#include "games/puzzles/toilet_picking/ToiletBoosters.h"
#include "games/puzzles/toilet_picking/ToiletPickingScenes.h"
#include "games/puzzles/toilet_picking/ToiletRoundUi.h"
#include "platform/ads/MediationSdk.h"
#include "services/ads/AdManager.h"
#include "services/ads/TalmorAdManager.h"
#include "support/AnalyticsParameters.h"
#include "ui/end_screens/LoseScreens.h"
#include "ui/end_screens/UIGameWin.h"
#include "ui/hud/UIInGame.h"
#include "ui/hud/UIInGameNormal.h"

class ToiletRoundTest : public MasterSceneFixture {
protected:
    using Vector2 = engine::Vector2;
    static constexpr LEVEL_NAME kLevel = LEVEL_NAME::LVL_TOILET_PICKING;
    static constexpr const char* kLevelKey = "_TOILETPICKING_DISPLAY_LEVEL";

    void SetUp() override {
        SetUpMaster(20261228, {2026, 12, 28, 10, 0, 0}, 540, 960);
        RegisterToiletPickingScenes();
        LaunchMaster();
        if (WithAds()) TalmorAdManager::Init();  // as the splash does in the app
    }

    // The ad layer started, as the splash starts it; without it no video is ever ready.
    virtual bool WithAds() const { return true; }

    // From the lobby's list: the control mode reset, as the list does when it opens.
    void EnterFromList() {
        Game()->MINIGAME_CURRENT_MODE = MINIGAME_CURRENT_MODE::NONE;
        Load();
    }
    void Load() {
        Game()->LoadOnlyLevel(ToInt(kLevel));
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Manager(), nullptr);
    }
    void Replay() {
        Game()->LoadLevelReplay();
        ASSERT_TRUE(Settle());
        Frames(2);
        ASSERT_NE(Manager(), nullptr);
    }
    // The start panel's Play.
    void PressPlay() { Tap(Manager()->uiLobby->btnPlay.get()); }

    // A level of the test's own in place of the stored index's, started as Play starts one.
    void StartWith(const D_ToiletLevel& level) {
        Manager()->uiLobby->Show(false, false);
        general = ToiletGeneralData();
        general.arrLevels = {level};
        engine::Prefs::SetInt(kLevelKey, 0);
        Manager()->levelSpawner->dataGeneral = &general;
        Manager()->StartLevel();
        Frames(2);
    }

    static ToiletLevelManager* Manager() { return ToiletLevelManager::Instance.get(); }
    static LevelTimer* Timer() { return Manager()->Timer(); }
    static ToiletPicking::UiRevive* Revive() { return Manager()->uiRevive.get(); }
    static ToiletPicking::UiIngame* Hud() { return Manager()->uiIngame.get(); }
    static BoosterController* Boosters() { return Manager()->boosterController.get(); }
    static Toilet* At(int column, int row = 0) { return Manager()->ToiletAt(column, row); }
    static GuestPlayer* Player(size_t i) { return Manager()->listGuestPlayer.at(i).get(); }
    static engine::Button* BoosterButton(TypeToiletBooster type) {
        return Boosters()->arrButtons.at(static_cast<size_t>(type)).get();
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static std::string State() { return Manager()->StateName(); }

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    static Vector2 Screen(Vector2 world) { return toilet_test::Screen(world); }
    static Vector2 WorldXY(const engine::Transform* t) { return {t->position().x, t->position().y}; }
    static void Drop(const Guest* guest, const Toilet* toilet) {
        toilet_test::DragWorld(WorldXY(guest->transform()), WorldXY(toilet->transform()));
    }
    // A press and release at a world point (a booster's tap).
    static void TapWorld(Vector2 world) {
        engine::Input::InjectPointer(Screen(world), true);
        Frames(1);
        engine::Input::InjectPointer(Screen(world), false);
        Frames(1);
    }
    static void Tap(engine::Component* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name << " is hidden";
        const Vector2 at = engine::ui::GetRectTransform(button->gameObject())->ScreenCenter();
        engine::Input::InjectPointer(at, true);
        Frames(1);
        engine::Input::InjectPointer(at, false);
        Frames(1);
    }

    std::vector<platform::AnalyticsRecord> Events(const std::string& name) const {
        return back.analytics->Events(name);
    }
    static int RewardRequests(const std::string& placement) {
        int n = 0;
        for (const auto& call : TalmorAdManager::recordedCalls)
            if (call.operation == "ShowAdsReward" && call.argument.rfind(placement, 0) == 0) ++n;
        return n;
    }
    static void VideoReady() {
        ASSERT_TRUE(engine::Runtime::StepUntil(
            [] {
                auto* mediation = AdManager::Instance().Mediation();
                return mediation && mediation->IsLoadRewardedAd();
            },
            600))
            << "no video loaded";
    }
    // The rewarded video asked for last, watched until it pays.
    static void WatchVideo() {
        ASSERT_TRUE(
            engine::Runtime::StepUntil([] { return platform::MediationSdk::Showing().has_value(); }, 600))
            << "no video came up";
        engine::Runtime::StepSeconds(6);
        ASSERT_TRUE(platform::MediationSdk::CloseShowingAd());
        Frames(2);
    }

    D_ToiletGeneral general;
};
