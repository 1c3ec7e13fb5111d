#pragma once
// The framework's gold screens from their templates on a canvas, over a player data store with the
// framework's pictures, on the headless clock; videos come from a recording stand-in that the test
// answers (pays) by hand.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/FrameworkData.h"
#include "core/player_data/PlayerDataManager.h"
#include "core/player_data/Profile.h"
#include "engine/core/PauseHold.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Random.h"
#include "ui/UiFixture.h"
#include "ui/framework/GoldScreens.h"
#include "ui/framework/GoldTemplates.h"

class GoldScreensTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Random::Seed(4321);
        store = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        auto texture = std::make_shared<DataTexture>();
        texture->IconCoin = "icon_coin";
        store->DataTexture = texture;
        auto skins = std::make_shared<DataTextureSkin>();
        skins->maskIcons = {"icon_mask_0", "icon_mask_1", "icon_mask_2", "icon_mask_3"};
        store->DataTextureSkin = skins;
        store->DataRewardEndGame = std::make_shared<DataRewardEndGame>();
        GoldTemplates::Register();
        engine::GameObject* root = engine::ui::CreateUIObject("Canvas");
        root->AddComponent<engine::Canvas>();
        canvas = root->transform();
    }

    // A video stand-in: records the placement, keeps the reward, answers `status`.
    GoldScreens::RewardRequest Videos() {
        return [this](std::function<void()> onRewarded, const std::string& placement) {
            placements.push_back(placement);
            if (status == RewardAdStatus::ShowVideoReward) pending = std::move(onRewarded);
            return status;
        };
    }
    // The player watched the video to its end.
    void PayVideo() {
        ASSERT_TRUE(pending) << "no video is showing";
        auto pay = std::move(pending);
        pending = nullptr;
        pay();
    }

    Profile wallet;
    PlayerDataManager* store = nullptr;
    engine::Transform* canvas = nullptr;
    RewardAdStatus status = RewardAdStatus::ShowVideoReward;
    std::vector<std::string> placements;
    std::function<void()> pending;
};
