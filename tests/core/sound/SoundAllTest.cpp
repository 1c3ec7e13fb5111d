// The per-scene effect player and the click sound: the effects-off rule, the alternating loop, cutting
// and non-cutting one-shots, and indexes outside the list.
#include "SoundFixture.h"
#include "core/sound/ClickSFX.h"
#include "core/sound/SoundAll.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/Button.h"

namespace {

// Builds a scene's effect player for the tests below. Seconds() in the base fixture steps 60
// frames for each second asked for, so fades and clip ends are reached by counting frames, not by
// waiting. StartedOn() lists each start since the last clear, while VoicesOn() shows what is
// sounding now.
class SoundAllTest : public SoundTest {
protected:
    // A scene's player with three clips of a given length, started with the player's sound setting.
    SoundAll* MakePlayer(bool soundOn = true, bool isPlayLoop = true) {
        // The setting must be stored before the frame step at the end, because the player reads it
        // once when it starts.
        engine::Prefs::SetInt("SoundSetting", soundOn ? 1 : 0);
        // A test may call MakePlayer twice; the second call reuses the store object instead of
        // adding another.
        if (!PlayerDataManager::Instance)
            engine::GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
        auto* object = engine::GameObject::Create("SceneSound");
        auto* source = object->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->SetLoop(true);
        // The fields are filled in after the component is added but before the first frame runs,
        // so the player starts with its source, clips and ready flag in place.
        auto* player = object->AddComponent<SoundAll>();
        player->fxSound = source;
        player->isPlayLoop = isPlayLoop;
        for (const char* id : {"hit", "spin", "win"}) player->audioClips.push_back(Clip(id, 2.0));
        objAudio = engine::GameObject::Create("AudioListenerStandIn");
        objAudio->SetActive(false);
        player->objAudio = objAudio;
        engine::Runtime::StepFrames(1);
        return player;
    }
    static AudioClipRef Clip(const std::string& id, double seconds) {
        // The sample vector holds two values per frame, hence the doubling below; with it a 2.0
        // clip lasts two seconds.
        const auto frames = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
        return std::make_shared<engine::AudioClip>(id, std::vector<float>(frames * 2, 0.2f));
    }
    // Holds the object of the latest MakePlayer call only. A test with two players has to check
    // the first one's object before it builds the second.
    engine::GameObject* objAudio = nullptr;
};

TEST_F(SoundAllTest, StartedAloneItSwitchesItsAudioObjectOnAndReadsTheSetting) {
    SoundAll* on = MakePlayer(true);
    EXPECT_TRUE(objAudio->activeSelf()) << "no game controller: the scene runs on its own";
    EXPECT_FALSE(on->isNotSound);
    SoundAll* off = MakePlayer(false);
    EXPECT_TRUE(off->isNotSound);
    // Read once: a later change of the setting does not reach a running scene.
    engine::Prefs::SetInt("SoundSetting", 1);
    engine::Runtime::StepFrames(2);
    EXPECT_TRUE(off->isNotSound);
}

TEST_F(SoundAllTest, WithEffectsOffEveryPlayIsIgnoredButStopPauseAndResumeStillWork) {
    SoundAll* player = MakePlayer(false);
    // Drops whatever building the player recorded, so the empty list below speaks only for the six
    // ignored calls.
    engine::Audio::ClearRecorded();
    player->PlayFxSound(0);
    player->PlayFxSound(player->audioClips[1]);
    player->PlayFxSoundNext(1);
    player->PlayFxSoundContinues(2);
    player->PlaySoundLoop(0);
    player->PlaySoundLoop2(1);
    EXPECT_TRUE(engine::Audio::Recorded().events.empty());
    EXPECT_TRUE(player->isPlayLoop) << "an ignored start does not spend the ready flag";

    // Something the game started on the source directly still answers to the controls.
    player->fxSound->SetClip(player->audioClips[0]);
    player->fxSound->Play();
    player->PauseFxSound();
    EXPECT_FALSE(player->fxSound->isPlaying());
    player->ResumeFxSound();
    EXPECT_TRUE(player->fxSound->isPlaying());
    player->StopFxSound();
    EXPECT_FALSE(player->fxSound->isPlaying());
}

TEST_F(SoundAllTest, LoopStartsAndStopsAlternate) {
    SoundAll* player = MakePlayer();
    player->fxSound->SetVolume(0.25f);
    player->PlaySoundLoop(0);
    player->PlaySoundLoop(0);  // already started: nothing
    EXPECT_EQ(StartedOn("SceneSound"), std::vector<std::string>{"hit"});
    // 0.55 s is 33 frames, three more than the 30 the fade needs, so rounding cannot leave it just
    // short of full volume.
    Seconds(0.55);
    EXPECT_FLOAT_EQ(player->fxSound->volume(), 1.f) << "faded up from 0.25 in 0.5 s";

    player->PlaySoundLoop(-1);
    Seconds(0.5);
    const float halfway = player->fxSound->volume();
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, 1.f);
    player->PlaySoundLoop(-1);  // already stopping: no second fade restarting from here
    // The fade-out takes one second. 30 frames have passed and 33 more make 63, enough for the
    // first fade to end; one restarted by the second stop would still be above zero here.
    Seconds(0.55);
    EXPECT_FLOAT_EQ(player->fxSound->volume(), 0.f);
    EXPECT_TRUE(player->fxSound->isPlaying()) << "a stopped loop plays on, silent";

    // This start is accepted because the stop made the loop ready again. The list still holds the
    // first "hit" since nothing cleared the record.
    player->PlaySoundLoop(1);
    EXPECT_EQ(StartedOn("SceneSound"), (std::vector<std::string>{"hit", "spin"}));
}

// The flag decides which kind of call acts: true lets a start through, false lets a stop through.
// Created with false, the player drops the start at index 0, takes -1 as a stop that sets the
// flag, and only then starts "hit".
TEST_F(SoundAllTest, AFalseReadyFlagMakesTheFirstActingCallAStop) {
    SoundAll* player = MakePlayer(true, false);
    player->PlaySoundLoop(0);
    EXPECT_TRUE(StartedOn("SceneSound").empty());
    player->PlaySoundLoop(-1);
    EXPECT_TRUE(player->isPlayLoop);
    player->PlaySoundLoop(0);
    EXPECT_EQ(StartedOn("SceneSound"), std::vector<std::string>{"hit"});
}

TEST_F(SoundAllTest, LoopTwoActsOnEveryCall) {
    SoundAll* player = MakePlayer();
    player->PlaySoundLoop2(0);
    // No stop lies between the two starts, and PlaySoundLoop would have dropped this one.
    player->PlaySoundLoop2(2);
    EXPECT_EQ(StartedOn("SceneSound"), (std::vector<std::string>{"hit", "win"}));
    player->PlaySoundLoop2(-1);
    Seconds(0.5);
    player->PlaySoundLoop2(-1);  // restarts the fade from where it stands
    // The restarted fade gets its own full second, 63 frames from the second call.
    Seconds(1.05);
    EXPECT_FLOAT_EQ(player->fxSound->volume(), 0.f);
}

TEST_F(SoundAllTest, LoopFadesRunOnGameTime) {
    SoundAll* player = MakePlayer();
    player->PlaySoundLoop(0);
    player->PlaySoundLoop(-1);
    engine::Time::timeScale = 0;
    // Frames still run at time scale zero, 120 of them here, so an unchanged volume shows that the
    // fade counts scaled time and not frames.
    Seconds(2);
    EXPECT_FLOAT_EQ(player->fxSound->volume(), 1.f);
    engine::Time::timeScale = 1;
    Seconds(1.05);
    EXPECT_FLOAT_EQ(player->fxSound->volume(), 0.f);
}

TEST_F(SoundAllTest, NextCutsThePlayingClipAndContinuesNeverDoes) {
    SoundAll* player = MakePlayer();
    player->PlayFxSound(0);
    player->PlayFxSound(1);  // plain one-shots overlap
    EXPECT_EQ(VoicesOn("SceneSound").size(), 2u);

    player->PlayFxSoundNext(2);
    // Both overlapping one-shots must be gone, not just the latest. The assertion also guards the
    // index on the next line.
    ASSERT_EQ(VoicesOn("SceneSound").size(), 1u);
    EXPECT_EQ(VoicesOn("SceneSound")[0].clip, "win");

    player->PlayFxSoundContinues(0);
    ASSERT_EQ(VoicesOn("SceneSound").size(), 1u);
    EXPECT_EQ(VoicesOn("SceneSound")[0].clip, "win");
    // The clips last 2 s, or 120 frames; 126 frames carry "win" past its end, and the same request
    // that was dropped above now plays.
    Seconds(2.1);
    player->PlayFxSoundContinues(0);
    ASSERT_EQ(VoicesOn("SceneSound").size(), 1u);
    EXPECT_EQ(VoicesOn("SceneSound")[0].clip, "hit");
}

TEST_F(SoundAllTest, AnIndexOutsideTheListPlaysNothing) {
    SoundAll* player = MakePlayer();
    engine::Audio::ClearRecorded();
    // With three clips the valid indexes are 0 to 2, so 3 is the first one past the end. -1 is
    // left out because the two loop methods take it as a stop.
    for (int index : {-2, 3, 99}) {
        player->PlayFxSound(index);
        player->PlayFxSoundNext(index);
        player->PlayFxSoundContinues(index);
        player->PlaySoundLoop(index);
        player->PlaySoundLoop2(index);
    }
    EXPECT_TRUE(engine::Audio::Recorded().events.empty());
    EXPECT_TRUE(player->isPlayLoop) << "a bad start leaves the loop ready";
}

// Runs on the plain fixture, which registers the manager's template but does not create the
// manager. The same button is clicked before and after StartSound, so ClickSFX has to look for the
// manager at each click rather than once at its start.
TEST_F(SoundTest, ClickSfxPlaysTheClickOnlyWhenTheSoundManagerExists) {
    auto* object = engine::GameObject::Create("btnPlay");
    auto* button = object->AddComponent<engine::Button>();
    object->AddComponent<ClickSFX>();
    engine::Runtime::StepFrames(1);
    engine::PointerEventData click;
    button->OnPointerClick(click);
    EXPECT_FALSE(SoundManager::Instantiated()) << "a click must not create the sound manager";

    StartSound();
    engine::Audio::ClearRecorded();
    button->OnPointerClick(click);
    EXPECT_EQ(StartedOn("fxSound"), std::vector<std::string>{"sfx_click"});
}

}  // namespace
