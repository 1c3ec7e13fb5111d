#pragma once
// The device fixture with what the game's device classes lean on: the player data store, the remote
// configuration (started on demand with given values) and their per-run state reset at each launch.
#include "core/helpers/Helper.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/data/DataAssets.h"
#include "platform/device/DeviceFixture.h"
#include "services/analytics/AnalyticsRevenueAds.h"
#include "services/analytics/GameService.h"
#include "services/camera/CameraGameLink.h"
#include "services/notifications/NotificationHelper.h"
#include "services/remote_config/BrisvelRemoteConfig.h"
#include "support/MasterScene.h"

class DeviceServiceTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        StartRun();
    }
    void TearDown() override {
        DeviceTest::TearDown();
        ResetRunState();
        engine::SetDataDirectory("");
    }
    void Relaunch() override {
        DeviceTest::Relaunch();
        StartRun();
    }

    // Remote values, fetched and active as after the start-up of the analytics service.
    bool StartRemoteConfig(platform::ConfigValues values) {
        back.remoteConfig->remote = std::move(values);
        return test_support::StartAnalyticsService();
    }

    static PlayerDataManager& PlayerData() { return *PlayerDataManager::Instance; }

private:
    void StartRun() {
        ResetRunState();
        engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
    }
    static void ResetRunState() {
        BrisvelRemoteConfig::ResetLaunchState();
        AnalyticsRevenueAds::ResetLaunchState();
        NotificationHelper::ResetLaunchState();
        Helper::IsPausePermission = false;
        camera_game_link::SetTurnOnCam(0);
    }
};
