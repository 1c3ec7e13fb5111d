#pragma once
// Shared by the tween tests: a fresh runtime per test, linear eases unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace tween_test {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Tweens::SetDefaultEase(engine::Ease::Linear);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
    }
    static void Frames(int n) { engine::Runtime::StepFrames(n); }
    static int64_t Frame() { return engine::Time::frameCount; }
};

// A tween on a plain float the test owns.
inline engine::Tween TweenValue(float& value, float end, float duration) {
    return engine::Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end,
                                     duration);
}

// Steps frame by frame until the condition holds; the frame it first held, or -1.
template <class Condition>
int64_t FrameWhen(Condition condition, int maxFrames = 1000) {
    for (int i = 0; i < maxFrames; ++i) {
        engine::Runtime::StepFrames(1);
        if (condition()) return engine::Time::frameCount;
    }
    return -1;
}

}  // namespace tween_test
