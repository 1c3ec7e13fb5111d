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

// The recording back end keeps a list of audio events instead of playing them. Tests make their
// calls, step the runtime and then read that list or the music source. Player settings are stored
// before the PlayerDataManager is created where a test needs them from the start.
class AudioServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::InitRecording();
        // Drops what an earlier test recorded, so the counts belong to this test alone.
        engine::Audio::ClearRecorded();
    }
    // The warning test's sink refers to a local vector, so it must be removed before another test
    // logs.
    void TearDown() override { engine::Log::SetSink(nullptr); }
    // The effects started so far, as (clip, volume).
    std::vector<std::pair<std::string, float>> Started() {
        std::vector<std::pair<std::string, float>> started;
        // Only one-shot starts count as effects; the looping music is left out of the list.
        for (const engine::AudioEvent& event : engine::Audio::Recorded().events)
            if (event.kind == engine::AudioEventKind::STARTED && event.oneShot)
                started.emplace_back(event.clip, event.volume);
        return started;
    }
    // The only names that resolve to clips here; any other name takes the missing-clip path.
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
    // The asked share times the effect volume: 0.5 x 0.8 = 0.4. The first effect came out at 0.5,
    // so the volume is 1 until it is set.
    EXPECT_FLOAT_EQ(started[1].second, 0.4f);

    audio.SetVolume(0);
    // Clears the two audible effects, leaving only what is started at volume 0 for the loop below.
    engine::Audio::ClearRecorded();
    audio.PlaySfx("Hint", 0.5f);
    engine::Runtime::StepFrames(1);
    for (const auto& [clip, volume] : Started())
        EXPECT_EQ(volume, 0.f) << "sound off in the options is silent";
}

TEST_F(AudioServiceTest, AMissingClipWarnsAndPlaysNothing) {
    std::vector<std::string> warnings;
    engine::Log::SetSink([&warnings](engine::Log::Level level, const std::string& text) {
        // Other log levels are ignored, so the exact comparison below covers warnings alone.
        if (level == engine::Log::Level::Warn) warnings.push_back(text);
    });
    AudioService audio(config);
    audio.PlaySfx("Fanfare", 1);
    audio.PlayMusic("Waltz", 1);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(Started().empty());
    EXPECT_EQ(warnings, (std::vector<std::string>{"Couldn't find 'Fanfare' AudioClip.",
                                                  "Couldn't find 'Waltz' AudioClip."}));
    // A music name without a clip does not even create the music source.
    EXPECT_EQ(audio.music(), nullptr);
}

TEST_F(AudioServiceTest, WithTheSoundSettingOffAsTheSceneLoadsNoEffectPlays) {
    // Stored before the service is made, because it takes the sound setting at construction and
    // does not follow later changes.
    engine::Prefs::SetInt("SoundSetting", 0);
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
    ASSERT_NE(PlayerDataManager::Instance.get(), nullptr);
    AudioService audio(config);
    EXPECT_TRUE(audio.isNotSound);
    engine::Prefs::SetInt("SoundSetting", 1);  // switched on later: this scene stays quiet
    // Full volume shows that the silence comes from the setting and not from the effect volume.
    audio.SetVolume(1);
    audio.PlaySfx("Hint", 1);
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(Started().empty());
}

TEST_F(AudioServiceTest, TheMusicSourceIsMadeOnceLoopingAndStartsSilent) {
    AudioService audio(config);
    audio.PlayMusic("Music", 0.3333f);
    engine::AudioSource* music = audio.music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->gameObject()->name, "Music");
    EXPECT_TRUE(music->loop());
    // The source starts at 0 and not at the asked 0.3333, since the music fades in.
    EXPECT_EQ(music->volume(), 0.f);
    audio.PlayMusic("Music", 0.3333f);
    // A second request reuses the source, so two copies of the music never overlap.
    EXPECT_EQ(audio.music(), music);
    audio.SetVolume(0);
    audio.PlayMusic("Hint", 1);  // no volume: nothing changes
    // At volume 0 the request for another clip is dropped before the source is touched.
    EXPECT_EQ(music->clip()->id(), "Music");
}

TEST_F(AudioServiceTest, TheMusicFadesInOverTwoSecondsAndFadesOutBeforeItStops) {
    engine::GameObject* scene = engine::GameObject::Create("SolitaireScene");
    AudioService audio(config, scene->transform());
    audio.PlayMusic("Music", 0.3333f);
    engine::AudioSource* music = audio.music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->transform()->parent(), scene->transform()) << "the music goes with the scene";
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(music->isPlaying());
    engine::Runtime::StepSeconds(1);
    // Halfway through the two-second fade the volume is about 0.167; the tolerance covers the
    // frames that do not fall exactly on one second.
    EXPECT_NEAR(music->volume(), 0.3333f / 2, 0.02f);
    engine::Runtime::StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(music->volume(), 0.3333f);

    audio.StopMusic();
    engine::Runtime::StepSeconds(1);
    // StopMusic only starts the fade, so the source plays on at about half volume after one second
    // and has stopped by 2.2 seconds.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->volume(), 0.3333f / 2, 0.02f);
    engine::Runtime::StepSeconds(1.2f);
    EXPECT_FALSE(music->isPlaying());
    bool stopped = false;
    for (const engine::AudioEvent& event : engine::Audio::Recorded().events)
        stopped = stopped || (event.kind == engine::AudioEventKind::STOPPED && event.clip == "Music");
    EXPECT_TRUE(stopped);

    audio.PlayMusic("Music", 0.3333f);  // back to the table: it fades in again from silence
    engine::Runtime::StepFrames(1);
    EXPECT_TRUE(music->isPlaying());
    // One frame into the new fade the volume must be near 0, not at the level held before the
    // stop.
    EXPECT_LT(music->volume(), 0.05f);
    engine::DestroyImmediate(scene);
}

TEST_F(AudioServiceTest, TheMusicPlaysOnlyWhileTheAppsMusicSettingIsOn) {
    engine::Prefs::SetInt("MusicSetting", 0);
    engine::GameObject::Create("PlayerData")->AddComponent<PlayerDataManager>();
    AudioService audio(config);
    audio.PlayMusic("Music", 1);
    engine::Runtime::StepSeconds(0.5f);
    // The source is created even while the setting is off; it just does not play.
    ASSERT_NE(audio.music(), nullptr);
    EXPECT_FALSE(audio.music()->isPlaying());

    engine::Prefs::SetInt("MusicSetting", 1);
    engine::Runtime::StepSeconds(0.5f);
    // No second PlayMusic is needed: unlike the sound setting, the music setting is followed while
    // the service lives.
    EXPECT_TRUE(audio.music()->isPlaying());
    engine::Prefs::SetInt("MusicSetting", 0);
    // A single frame is enough here, so switching the setting off skips the two-second fade of
    // StopMusic.
    engine::Runtime::StepFrames(1);
    EXPECT_FALSE(audio.music()->isPlaying()) << "silent at once when the player turns music off";
}

TEST_F(AudioServiceTest, HintAtHalfVolumeAndSoundOffInTheOptionsSilenceTheEffects) {
    AudioService audio(config);
    audio.SetVolume(1);
    audio.PlaySfx(Audio::SfxHint, 0.5f);
    audio.SetVolume(0);  // the options' sound switched off
    audio.PlaySfx(Audio::SfxHint, 0.5f);
    engine::Runtime::StepFrames(1);
    const auto started = Started();
    // The effect asked for at volume 0 is still started and recorded, only with volume 0, so both
    // calls are counted.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_FLOAT_EQ(started[0].second, 0.5f);
    EXPECT_EQ(started[1].second, 0.f);
}

}  // namespace
