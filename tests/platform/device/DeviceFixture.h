#pragma once
// A headless launch of the simulated device over a fresh runtime, an in-memory preferences store, a
// seeded random source and a set wall clock. UseDataDirectory() keeps the device's files in a scratch
// directory, so that Relaunch() (a new run of the app: the runtime and the services start over; the
// preferences, the files and the wall clock stay) reads them back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Random.h"
#include "engine/util/TestSupport.h"
#include "platform/Platform.h"
#include "platform/PlatformPaths.h"
#include "platform/device/Device.h"
#include "platform/device/PermissionNames.h"

class DeviceTest : public ::testing::Test {
protected:
    static inline const engine::DateTime kStart{2026, 12, 2, 9, 30, 0};

    void SetUp() override {
        engine::Runtime::Reset();
        engine::Clock::SetNow(kStart);
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(7);
        platform::PlatformPaths::Reset();
        StartPlatform();
        platform::Device::Use(settings);
    }
    // The runtime goes first: components that hold device resources let go of them as they are destroyed.
    void TearDown() override {
        engine::Runtime::Reset();
        platform::Device::Reset();
        platform::Platform::Reset();
        platform::PlatformPaths::Reset();
    }

    void StartPlatform() {
        platform::StandInSettings standIns;
        standIns.analytics.synchronous = true;
        back = platform::Platform::UseRecording(standIns, back);
    }
    // Fresh device services with these settings (files in the data directory are read again).
    void UseDevice(const platform::DeviceStandInSettings& use) {
        settings = use;
        platform::Device::Use(settings);
    }
    void UseDataDirectory() {
        platform::PlatformPaths::SetDataDirectory(dir.Path());
        platform::Device::Use(settings);
    }
    virtual void Relaunch() {
        const int64_t now = engine::Clock::NowUnix();
        engine::Runtime::Reset();  // also resets the clocks
        platform::Device::Reset();
        engine::Clock::SetNowUnix(now);
        StartPlatform();
        platform::Device::Use(settings);
    }

    static void Step(int frames = 1) { engine::Runtime::StepFrames(frames); }
    static bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        return engine::Runtime::StepUntil(condition, maxFrames);
    }
    // Moves the wall clock on without running frames (time passing while nothing looks).
    static void MoveWallClock(int64_t seconds) {
        engine::Clock::SetNowUnix(engine::Clock::NowUnix() + seconds);
    }
    // Lets every open permission dialog answer by itself and the app resume.
    static bool SettleDialogs() {
        return StepUntil([] {
            return !platform::Device::Permissions().IsDialogShowing() && !engine::Runtime::IsSuspended();
        });
    }

    static platform::PermissionService& Permissions() { return platform::Device::Permissions(); }
    static platform::NotificationService& Notifications() { return platform::Device::Notifications(); }

    platform::DeviceStandInSettings settings;
    platform::RecordingBackends back;
    engine::testing::TempDir dir;
};
