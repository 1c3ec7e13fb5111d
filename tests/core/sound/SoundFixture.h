#pragma once
// A fresh engine on the headless clock, the recording audio back end, an in-memory store with the
// player's sound settings, and the sound manager's template registered as the game registers it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_data/PlayerDataManager.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Templates::Clear();
        engine::Audio::Shutdown();
        engine::Audio::InitRecording();
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(7);
        engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { logs.push_back(line); });
        RegisterSoundManagerTemplate();
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        engine::Runtime::Reset();
        engine::Audio::Shutdown();
    }

    // The store object with the given settings, then the sound manager (created and started).
    SoundManager* StartSound(bool soundOn = true, bool musicOn = true) {
        engine::Prefs::SetInt("SoundSetting", soundOn ? 1 : 0);
        engine::Prefs::SetInt("MusicSetting", musicOn ? 1 : 0);
        if (!PlayerDataManager::Instance)
            engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        SoundManager* sound = SoundManager::Instance();
        engine::Runtime::StepFrames(1);  // Start applies the settings
        return sound;
    }

    static std::vector<engine::AudioVoiceState> VoicesOn(const std::string& source) {
        std::vector<engine::AudioVoiceState> found;
        for (const auto& voice : engine::Audio::Recorded().voices)
            if (voice.source == source) found.push_back(voice);
        return found;
    }
    // Clip ids started on a source, in order.
    static std::vector<std::string> StartedOn(const std::string& source) {
        std::vector<std::string> clips;
        for (const auto& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.source == source)
                clips.push_back(event.clip);
        return clips;
    }
    static void Seconds(double seconds) { engine::Runtime::StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logs;
};
