/*
 * Builds the game's audio manager by hand and checks how its sources follow the sound setting and
 * its own volume toggle. The first part stores the setting in a player data manager, creates the
 * audio manager after it and steps a frame before reading the mute flags and the clip dictionary.
 * The second part switches the volume off and on again and reads both the sources and the stored
 * preference.
 */
#include "core/player_data/PlayerDataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "games/puzzles/one_line/OneLineAudioManager.h"
#include "games/puzzles/one_line/OneLineFixture.h"

namespace {

OnelineGame::AudioManager* MakeAudio() {
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    engine::BuildScope scope;
    auto* audio = object->AddComponent<OnelineGame::AudioManager>();
    audio->AS_SOUND =
        engine::GameObject::Create("AS_SOUND", object->transform())->AddComponent<engine::AudioSource>();
    audio->AS_MUSIC =
        engine::GameObject::Create("AS_MUSIC", object->transform())->AddComponent<engine::AudioSource>();
    audio->listAudioSourcePlacePipe = {
        engine::GameObject::Create("pipe", object->transform())->AddComponent<engine::AudioSource>()};
    // Three entries but only two types: the repeated LevelStart checks that a later clip does not
    // replace the first.
    audio->listAudioStruct = {{AudioClipType::LevelStart, "one_line_start"},
                              {AudioClipType::LevelStart, "one_line_other"},
                              {AudioClipType::LevelSuccess, "one_line_win"}};
    return audio;
}

}  // namespace

TEST_F(OneLineTest, TheSoundSourcesFollowTheSoundSettingAndTheToggleIsStored) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        auto* data = engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        // Set before the audio manager exists, so the setting is already in place when its sources
        // take it up.
        data->SetSoundSetting(soundOn);
        OnelineGame::AudioManager* audio = MakeAudio();
        engine::Runtime::StepFrames(1);
        EXPECT_EQ(audio->AS_SOUND->mute(), !soundOn);
        EXPECT_EQ(audio->AS_MUSIC->mute(), !soundOn);
        EXPECT_EQ(audio->listAudioSourcePlacePipe[0]->mute(), !soundOn);
        ASSERT_EQ(audio->audioDic.size(), 2u);
        ASSERT_TRUE(audio->audioDic.at(AudioClipType::LevelStart));
        EXPECT_EQ(audio->audioDic.at(AudioClipType::LevelStart)->id(),
                  "one_line_start");  // the first pair wins
        // Both managers are destroyed and a frame is stepped, so the next pass does not meet those
        // of this one.
        engine::Destroy(audio->gameObject());
        engine::Destroy(data->gameObject());
        engine::Runtime::StepFrames(1);
    }
    OnelineGame::AudioManager* audio = MakeAudio();
    engine::Runtime::StepFrames(1);
    EXPECT_FLOAT_EQ(audio->soundVolume, 1);
    audio->ChangeSoundStatus();
    EXPECT_FLOAT_EQ(audio->AS_SOUND->volume(), 0);
    EXPECT_FLOAT_EQ(audio->AS_MUSIC->volume(), 0);
    // The default is the opposite of the expected value, here and in the last check, so a
    // preference that was never stored fails.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("soundVolume", 1), 0);
    audio->ChangeSoundStatus();
    EXPECT_FLOAT_EQ(audio->AS_SOUND->volume(), 1);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("soundVolume", 0), 1);
}
