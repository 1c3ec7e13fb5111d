#pragma once
// A clean engine and mixer per test, a private data folder, and clips of exact lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/util/Log.h"
#include "support/Sandbox.h"

namespace engine::testing {

// A 16-bit PCM WAV file; `samples` interleaved by channel.
inline void WriteWav(const std::filesystem::path& path, int sampleRate, int channels,
                     const std::vector<int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(sampleRate));
    u32(static_cast<uint32_t>(sampleRate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        Audio::Shutdown();
        std::filesystem::create_directories(dataDir_ / "audio");
        Audio::SetDataDirectory(dataDir_.string());
    }
    void TearDown() override {
        Runtime::Reset();
        Audio::Shutdown();
    }

    static AudioSource* MakeSource(const std::string& name) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->playOnAwake = false;
        return source;
    }

    // A constant-level clip of exactly `seconds` (whole frames at 48 kHz).
    static std::shared_ptr<AudioClip> ClipOf(const std::string& id, double seconds, float level = 0.5f) {
        const auto frames = static_cast<size_t>(seconds * AudioClip::kSampleRate + 0.5);
        return std::make_shared<AudioClip>(id, std::vector<float>(frames * AudioClip::kChannels, level));
    }

    // Frames stepped until the source falls silent (-1 if it never does within `limit`).
    static int FramesUntilSilent(const AudioSource* source, int limit = 10000) {
        for (int frame = 0; frame < limit; ++frame) {
            if (!source->isPlaying()) return frame;
            Runtime::StepFrames(1);
        }
        return -1;
    }

    test_support::TempDir scratch_{"audio"};
    std::filesystem::path dataDir_ = scratch_.Path();
};

// An audio test that keeps the log lines the engine writes.
class LoggedAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Log::SetSink([this](Log::Level, const std::string& line) { logs.push_back(line); });
    }
    void TearDown() override {
        Log::SetSink(nullptr);
        AudioTest::TearDown();
    }
    int LogsContaining(const std::string& text) const {
        int count = 0;
        for (const auto& line : logs) count += line.find(text) != std::string::npos;
        return count;
    }

    std::vector<std::string> logs;
};

}  // namespace engine::testing
