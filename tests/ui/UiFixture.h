#pragma once
// A fresh engine on the headless clock for screen tests, with helpers that count frames in seconds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Runtime::Reset();
    }

    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static int FramesOf(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
    static void Seconds(double seconds) { Frames(FramesOf(seconds)); }
    // Steps frame by frame; the number of frames stepped when the condition first held, or -1.
    static int FramesUntil(const std::function<bool()>& condition, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine::Runtime::StepFrames(1);
            if (condition()) return frame;
        }
        return -1;
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logs;
};
