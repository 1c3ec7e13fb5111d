#pragma once
// One Line on the headless clock: a 1080 x 1920 screen, a seeded random source, a set date-time, an
// in-memory store, and the log lines kept for the test to read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DataAssets.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/util/Log.h"
#include "games/puzzles/one_line/OnelineGameManager.h"
#include "support/TestState.h"

class OneLineTest : public ::testing::Test {
protected:
    static constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

    void SetUp() override {
        back = test_support::ResetForTest(20261228, {2026, 12, 28, 10, 0, 0});
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::SetDataDirectory("");
        test_support::ResetAfterTest();
        engine::Screen::Reset();
    }

    std::string Logs() const {
        std::string all;
        for (const std::string& line : logs) all += line + "\n";
        return all;
    }
    bool Logged(const std::string& part) const { return Logs().find(part) != std::string::npos; }

    platform::RecordingBackends back;
    std::vector<std::string> logs;
};
