#pragma once
// A fresh engine, an empty in-memory preferences store, a seeded random source, a set wall clock and
// a player data store object, as the master scene would hold it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/FrameworkData.h"
#include "engine/util/Random.h"
#include "core/player_data/PlayerDataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/Attribution.h"

class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        Analytics::ClearRecorded();
        Attribution::ClearRecorded();
        engine::Random::Seed(12345);
        engine::Clock::SetNow({2026, 5, 14, 10, 0, 0});
        logs.clear();
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& message) { logs.push_back(message); });
        store = CreateStore();
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Runtime::Reset();
    }

    static PlayerDataManager* CreateStore() {
        auto* object = engine::GameObject::Create("PlayerDataManager");
        auto* created = object->AddComponent<PlayerDataManager>();
        created->DataLuckyWheel = LoadDataLuckyWheel();
        created->DataTextureSkin = LoadDataTextureSkin();
        return created;
    }

    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    PlayerDataManager* store = nullptr;
    std::vector<std::string> logs;
};
