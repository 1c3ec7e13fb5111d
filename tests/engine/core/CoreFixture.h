#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

// Every test starts from an empty runtime on the headless clock.
struct Recorder;
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::vector<std::string> log;  // outlives the runtime reset in TearDown
};

// Records its life-cycle calls into a shared log, tagged with its name.
struct Recorder : engine::Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    int order = 0;
    int ExecutionOrder() const override { return order; }
    static inline std::vector<std::string>* sink = nullptr;  // for components that log before wiring
    void Note(const char* what) {
        if (auto* out = log ? log : sink) out->push_back((tag.empty() ? gameObject()->name : tag) + ":" + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
};

inline void CoreTest::SetUp() {
    engine::Runtime::Reset();
    Recorder::sink = &log;
}
inline void CoreTest::TearDown() {
    engine::Runtime::Reset();
    Recorder::sink = nullptr;
}
