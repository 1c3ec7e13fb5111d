// The solitaire's sounds on the recording audio back end: clips by name, the effect volume, the
// player's sound setting as the scene loads, and a name with no clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/player_data/PlayerDataManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "engine/util/Log.h"
#include "games/cards_blocks/solitaire/AudioService.h"

namespace {

class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::InitRecording();
        engine::Audio::ClearRecorded();
    }
    void TearDown() override { engine::Log::SetSink(nullptr); }
    // The effects started so far, as (clip, volume).
    std::vector<std::pair<std::string, float>> Started() {
        std::vector<std::pair<std::string, float>> started;
        for (const engine::AudioEvent& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.oneShot)
                started.emplace_back(event.clip, event.volume);
        return started;
    }
    Audio::Config config{{"Hint", "Draw", "Music"}};
};

TEST_F(AudioServiceTest, EffectsPlayByNameAtTheAskedShareOfTheEffectVolume) {
    AudioService audio(config);
    audio.PlaySfx("Hint", 0.5f);
    audio.SetVolume(0.8f);
    audio.PlaySfx("Draw", 0.5f);
    engine::Runtime::StepFrames(1);
    const auto started = Started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].first, "Hint");
    EXPECT_FLOAT_EQ(started[0].second, 0.5f);
    EXPECT_FLOAT_EQ(started[1].second, 0.4f);

    audio.SetVolume(0);
    engine::Audio::ClearRecorded();
    audio.PlaySfx("Hint", 0.5f);
    engine::Runtime::StepFrames(1);
    for (const auto& [clip, volume] : Started())
        EXPECT_EQ(volume, 0.f) << "sound off in the options is silent";
}

TEST_F(AudioServiceTest, AMissingClipWarnsAndPlaysNothing) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::Log::Level level, const std::string& text) {
        if (level == engine::Log::Level::Warn) warnings.push_back(text);
    });
    AudioService audio(config);
    audio.PlaySfx("Fanfare", 1);
    audio.PlayMusic("Waltz", 1);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(warnings, (std::vector<std::string>{"Couldn't find 'Fanfare' AudioClip.",
                                                  "Couldn't find 'Waltz' AudioClip."}));
    EXPECT_EQ(audio.music(), nullptr);
}

TEST_F(AudioServiceTest, WithTheSoundSettingOffAsTheSceneLoadsNoEffectPlays) {
    engine::Prefs::SetInt("SoundSetting", 0);
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
    ASSERT_NE(PlayerDataManager::Instance.get(), nullptr);
    AudioService audio(config);
    EXPECT_TRUE(audio.isNotSound);
    engine::Prefs::SetInt("SoundSetting", 1);  // switched on later: this scene stays quiet
    audio.SetVolume(1);
    audio.PlaySfx("Hint", 1);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(Started().empty());
}

TEST_F(AudioServiceTest, TheMusicSourceIsMadeOnceLoopingAndSilentUntilTheTableRaisesIt) {
    AudioService audio(config);
    audio.PlayMusic("Music", 0.3333f);
    engine::AudioSource* music = audio.music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject()->name, "Music");
    EXPECT_TRUE(music->loop());
    EXPECT_EQ(music->volume(), 0.f);
    audio.PlayMusic("Music", 0.3333f);
    EXPECT_EQ(audio.music(), music);
    audio.SetVolume(0);
    audio.PlayMusic("Hint", 1);  // no volume: nothing changes
    EXPECT_EQ(music->clip()->id(), "Music");
}

}  // namespace
