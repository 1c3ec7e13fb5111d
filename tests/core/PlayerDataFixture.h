/*
 * Gives player data tests a known starting state and undoes the global engine, log and platform
 * settings afterwards. SetUp installs a log sink that fills logs, which Logged searches, and then
 * builds the store. StartAnalytics fills back, so it has to run before ClearReports or the event
 * accessors are used. PlayerDataEventsTest makes that call in its own SetUp.
 */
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
#include "platform/Platform.h"
#include "services/analytics/GameService.h"

class PlayerDataTest : public ::testing::Test {
protected:
    // The store is created last, so that it meets the reset runtime, the empty preferences, the
    // fixed seed and clock, and the log sink. Anything logged while it is built is therefore kept
    // in logs too.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(12345);
        engine::Clock::SetNow({2026, 5, 14, 10, 0, 0});
        logs.clear();
        engine::Log::SetSink(
            [this](engine::Log::Level, const std::string& message) { logs.push_back(message); });
        store = CreateStore();
    }
    // The sink goes first because its lambda holds this fixture, which is destroyed soon after.
    // Later log calls must not reach it.
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Runtime::Reset();
        platform::Platform::Reset();
    }

    // Recording analytics and attribution back ends, with the analytics service ready.
    void StartAnalytics() {
        platform::StandInSettings settings;
        settings.analytics.synchronous = true;
        back = platform::Platform::UseRecording(settings);
        GameService::Instance();
        engine::Runtime::StepUntil([] { return GameService::Instance()->FirebaseInitialized; }, 600);
        // Drops whatever start-up recorded, so tests can compare the whole list of events with
        // what they caused themselves.
        ClearReports();
    }
    void ClearReports() {
        back.analytics->records.clear();
        back.attribution->records.clear();
    }
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        for (const auto& record : back.analytics->Events()) names.push_back(record.name);
        return names;
    }
    // Keeps only records of kind "event"; other attribution records are left out of the names
    // below as well.
    std::vector<platform::AttributionRecord> AttributionEvents() const { return back.attribution->OfKind("event"); }
    std::vector<std::string> AttributionEventNames() const {
        std::vector<std::string> names;
        for (const auto& record : AttributionEvents()) names.push_back(record.name);
        return names;
    }
    platform::RecordingBackends back;

    // Uses no fixture member, so the caller has to keep the returned pointer. The two tables are
    // the shipped ones and are assigned after the component is added.
    static PlayerDataManager* CreateStore() {
        auto* object = engine::GameObject::Create("PlayerDataManager");
        auto* created = object->AddComponent<PlayerDataManager>();
        created->DataLuckyWheel = LoadDataLuckyWheel();
        created->DataTextureSkin = LoadDataTextureSkin();
        return created;
    }

    // Matches a part of a line, at any level, among all lines since SetUp.
    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    PlayerDataManager* store = nullptr;
    std::vector<std::string> logs;
};

// The same, with the analytics service started on recording back ends, for tests of what is reported.
class PlayerDataEventsTest : public PlayerDataTest {
protected:
    // The base SetUp has to come first, since its runtime reset would otherwise hit the service
    // that was just started.
    void SetUp() override {
        PlayerDataTest::SetUp();
        StartAnalytics();
    }
};
