// The global sound manager on the recording back end: settings, music fades on both clocks, the loop
// channel, dispatch by id, and requests that must play nothing.
#include "SoundFixture.h"

namespace {

using GameSound = SoundManager::GameSound;

TEST_F(SoundTest, CreatesItselfFromItsTemplateAndOutlivesSceneLoads) {
    engine::SceneManager::RegisterScene("A", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("B", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneAsync("A", engine::LoadSceneMode::Single);
    // Loading is asynchronous, so frames must run before scene A is in place and the manager can
    // be created inside it.
    engine::Runtime::StepFrames(2);

    SoundManager* sound = StartSound();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->gameObject()->name, "SoundManager");
    ASSERT_TRUE(sound->soundData);
    EXPECT_EQ(sound->soundData->AudiosLobby.size(), 3u);

    engine::SceneManager::LoadSceneAsync("B", engine::LoadSceneMode::Single);
    engine::Runtime::StepFrames(2);
    EXPECT_EQ(SoundManager::Instance(), sound);
    // The four sources are checked as well as the manager, since a manager that survived with
    // destroyed sources could no longer play anything.
    EXPECT_TRUE(sound->bgMusic && sound->fxSound && sound->fxSound2 && sound->fxSoundFootStep);
}

struct SettingsCase {
    bool soundOn, musicOn;
};
// Runs its test once for each of the four combinations of stored settings, so a mix-up between the
// sound and the music flag shows in the two mixed cases.
class SoundSettingsTest : public SoundTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SoundSettingsTest, StartAppliesTheStoredSettingsToEveryChannel) {
    const auto [soundOn, musicOn] = GetParam();
    SoundManager* sound = StartSound(soundOn, musicOn);

    // The sound flag governs three channels through both volume and mute, while the music flag
    // governs bgMusic and the stored level bgVol.
    for (auto* channel : {sound->fxSound.get(), sound->fxSound2.get(), sound->fxSoundFootStep.get()}) {
        EXPECT_FLOAT_EQ(channel->volume(), soundOn ? 1.f : 0.f) << channel->gameObject()->name;
        EXPECT_EQ(channel->mute(), !soundOn) << channel->gameObject()->name;
    }
    EXPECT_FLOAT_EQ(sound->bgVol, musicOn ? 1.f : 0.f);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), musicOn ? 1.f : 0.f);
    EXPECT_EQ(sound->bgMusic->mute(), !musicOn);
    EXPECT_FALSE(sound->isPlayFootStep);

    // Checked in all four cases, so the call sets half volume on fxSound and unmutes fxSound2
    // whatever sound setting was stored.
    sound->SetUpChickenSound(true);
    EXPECT_FLOAT_EQ(sound->fxSound->volume(), 0.5f);
    EXPECT_FALSE(sound->fxSound2->mute());
}
INSTANTIATE_TEST_SUITE_P(AllSettings, SoundSettingsTest,
                         ::testing::Values(SettingsCase{true, true}, SettingsCase{true, false},
                                           SettingsCase{false, true}, SettingsCase{false, false}));

// With music off the lobby track still starts and runs, muted at zero. That is why switching on
// needs no new start: the clip is already playing and only its volume and mute change.
TEST_F(SoundTest, MusicOffKeepsTheChannelMutedAtZeroAndSwitchingOnIsImmediate) {
    SoundManager* sound = StartSound(true, false);
    sound->PlayFxSound(GameSound::Lobby);
    // 90 frames are 1.5 s, longer than the one-second fade-in. Checking each frame also catches a
    // volume that rises for a moment and falls back, which a single check at the end would miss.
    for (int frame = 0; frame < 90; ++frame) {
        engine::Runtime::StepFrames(1);
        ASSERT_FLOAT_EQ(sound->bgMusic->volume(), 0.f) << "frame " << frame;
        ASSERT_TRUE(sound->bgMusic->mute());
    }
    EXPECT_TRUE(sound->bgMusic->isPlaying());

    // Switched on in the middle of a fresh fade-in: full volume at once, and it stays there.
    sound->PlayFxSound(GameSound::Lobby);
    // 18 frames put the switch well inside the fade-in, when a running fade could still write to
    // the volume.
    Seconds(0.3);
    sound->SettingMusic(true);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.f);
    EXPECT_FALSE(sound->bgMusic->mute());
    // A fade left running would write its own, lower volume on this frame.
    engine::Runtime::StepFrames(1);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.f);
}

TEST_F(SoundTest, PlayBgmFadesInOverOneSecond) {
    SoundManager* sound = StartSound();
    sound->PlayBGM(0);
    ASSERT_EQ(StartedOn("bgMusic"), std::vector<std::string>{"music_bg_1"});
    EXPECT_TRUE(sound->bgMusic->loop());
    Seconds(0.5);
    // The midpoint is only bounded, so the test holds for any easing curve that lies strictly
    // between the ends at half time.
    EXPECT_GT(sound->bgMusic->volume(), 0.f);
    EXPECT_LT(sound->bgMusic->volume(), 1.f);
    Seconds(0.55);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.f);
}

// Fading out ends by stopping the channel, so a fade that outlived the new request would silence
// the new music about half a second later. The three seconds at the end run well past that point
// as well as past the new fade-in.
TEST_F(SoundTest, LobbyMusicRequestedDuringAFadeOutIsNotStoppedByIt) {
    SoundManager* sound = StartSound();
    sound->PlayFxSound(GameSound::Lobby);
    Seconds(1.5);
    sound->PlayFxSound(GameSound::BGM);  // a mini-game opens: the music fades out
    Seconds(0.5);
    EXPECT_LT(sound->bgMusic->volume(), 1.f);
    sound->PlayFxSound(GameSound::Lobby);  // back home within the second
    Seconds(3);
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.f);
    // Two starts are the two lobby requests; the BGM id between them only fades out and starts
    // nothing.
    EXPECT_EQ(StartedOn("bgMusic").size(), 2u);
}

TEST_F(SoundTest, FadeOutStopsTheChannel) {
    SoundManager* sound = StartSound();
    sound->PlayBGM(1);
    Seconds(1.2);
    // Lobby and BGM both reach the music channel when stopped; other tests here use the BGM id.
    sound->StopSound(GameSound::Lobby);
    Seconds(0.5);
    // Halfway through, the clip must still sound, so the stop belongs to the end of the fade and
    // not to the request. After 30 and 33 frames the one-second fade is over. Unlike the scene
    // player's loop, which plays on silently, this channel is then really stopped.
    EXPECT_TRUE(sound->bgMusic->isPlaying());
    Seconds(0.55);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 0.f);
    EXPECT_FALSE(sound->bgMusic->isPlaying());
}

// The two fades use different clocks. Fading out follows game time and freezes at scale zero;
// fading in follows real time, so music requested during a pause still comes up.
TEST_F(SoundTest, AtTimeScaleZeroAFadeOutHoldsWhileAFadeInCompletes) {
    SoundManager* sound = StartSound();
    sound->PlayBGM(0);
    Seconds(1.2);
    sound->StopSound(GameSound::BGM);
    // 24 of the fade's 60 frames have run, so the volume is held somewhere between full and zero.
    Seconds(0.4);
    engine::Time::timeScale = 0;  // an interstitial countdown
    const float held = sound->bgMusic->volume();
    ASSERT_GT(held, 0.f);
    ASSERT_LT(held, 1.f);
    Seconds(3);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), held);
    EXPECT_TRUE(sound->bgMusic->isPlaying());

    // Still paused: new music replaces the held fade-out and comes up on real time.
    sound->PlayFxSound(GameSound::Lobby);
    Seconds(1.05);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.f);

    engine::Time::timeScale = 1;
    // The held fade had about 0.6 s left. Two seconds of running time would let it finish and stop
    // the channel if the lobby request had only covered it instead of cancelling it.
    Seconds(2);
    EXPECT_TRUE(sound->bgMusic->isPlaying()) << "the cancelled fade-out must not stop the new music";
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.f);
}

TEST_F(SoundTest, TheHeldFadeOutGoesOnWhenTimeRunsAgain) {
    SoundManager* sound = StartSound();
    sound->PlayBGM(0);
    Seconds(1.2);
    engine::Time::timeScale = 0;
    // Here the stop comes after time has halted, so the fade is created but cannot take its first
    // step: the volume is still full two seconds later, and the whole second remains to run.
    sound->StopSound(GameSound::BGM);
    Seconds(2);
    EXPECT_FLOAT_EQ(sound->bgMusic->volume(), 1.f);
    engine::Time::timeScale = 1;
    Seconds(1.05);
    EXPECT_FALSE(sound->bgMusic->isPlaying());
}

// isPlayFootStep acts as a latch: PlaySoundLoop does nothing while it is set, and StopSound with
// Footstep clears it. A refused loop is not queued, so the rain loop has to be asked for again
// after the stop.
TEST_F(SoundTest, TheLoopChannelKeepsItsFirstLoopUntilStopped) {
    SoundManager* sound = StartSound();
    auto engineLoop = engine::AudioClip::Load("sfx_engine_loop");
    auto rainLoop = engine::AudioClip::Load("sfx_rain_loop");

    sound->PlaySoundLoop(engineLoop);
    sound->PlaySoundLoop(rainLoop);
    Seconds(2);
    auto voices = VoicesOn("fxSoundFootStep");
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "sfx_engine_loop");
    EXPECT_TRUE(voices[0].loop);
    EXPECT_TRUE(sound->isPlayFootStep);

    sound->StopSound(GameSound::Footstep);
    EXPECT_FALSE(sound->isPlayFootStep);
    // No frame has run since the stop, so this channel is cut at once, without a fade.
    EXPECT_TRUE(VoicesOn("fxSoundFootStep").empty());
    sound->PlaySoundLoop(rainLoop);
    ASSERT_EQ(VoicesOn("fxSoundFootStep").size(), 1u);
    EXPECT_EQ(VoicesOn("fxSoundFootStep")[0].clip, "sfx_rain_loop");
}

// One row of the dispatch table: a request, and the channel and clip it must lead to. The name
// becomes part of the test's name, so it has to be unique and made of letters and digits.
struct DispatchCase {
    const char* name;
    std::function<void(SoundManager&)> request;
    const char* channel;  // nullptr: nothing may start anywhere
    const char* clip;
};
class SoundDispatchTest : public SoundTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(SoundDispatchTest, EachRequestPlaysItsClipOnItsChannelOrNothing) {
    const DispatchCase& c = GetParam();
    SoundManager* sound = StartSound();
    // Cleared after the manager has started, so the count below covers the request alone. No frame
    // is stepped afterwards either, which means the sound must start within the call itself.
    engine::Audio::ClearRecorded();
    c.request(*sound);
    const auto events = engine::Audio::Recorded().events;
    // A null channel ends the test here, before it would be compared with a string. The message is
    // built only on failure, so front() is not reached with an empty list.
    if (!c.channel) {
        EXPECT_TRUE(events.empty()) << events.front().source << " " << events.front().clip;
        return;
    }
    // Exactly one event, so a request that also sounded on a second channel would fail too.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].source, c.channel);
    EXPECT_EQ(events[0].clip, c.clip);
    EXPECT_TRUE(events[0].oneShot);
}

// Footstep, Spin and RewardClick are valid ids that PlayFxSound does not start; the loop channel,
// for one, is started through PlaySoundLoop. The index cases sit on the edges: -1 is just below
// the list, and 4 and 2 are just past its end.
INSTANTIATE_TEST_SUITE_P(
    Ids, SoundDispatchTest,
    ::testing::Values(
        DispatchCase{"StampAcquired", [](SoundManager& s) { s.PlayFxSound(GameSound::Stamp_Acquired); },
                     "fxSound", "sfx_stamp_acquired"},
        DispatchCase{"StampFlying", [](SoundManager& s) { s.PlayFxSound(GameSound::Stamp_Flying); },
                     "fxSound", "sfx_stamp_fly"},
        DispatchCase{"Firework", [](SoundManager& s) { s.PlayFxSound(GameSound::Firework); }, "fxSound",
                     "sfx_firework"},
        DispatchCase{"StoryObject", [](SoundManager& s) { s.PlayFxSound(GameSound::Story_Object_Appear); },
                     "fxSound", "sfx_story_object_appear"},
        DispatchCase{"StoryGift", [](SoundManager& s) { s.PlayFxSound(GameSound::Story_Open_Gift); },
                     "fxSound", "sfx_story_open_gift"},
        DispatchCase{"BubblePop", [](SoundManager& s) { s.PlayFxSound(GameSound::Bubble_Pop); }, "fxSound",
                     "sfx_bubble_pop"},
        DispatchCase{"Footstep", [](SoundManager& s) { s.PlayFxSound(GameSound::Footstep); }, nullptr, ""},
        DispatchCase{"Spin", [](SoundManager& s) { s.PlayFxSound(GameSound::Spin); }, nullptr, ""},
        DispatchCase{"RewardClick", [](SoundManager& s) { s.PlayFxSound(GameSound::RewardClick); }, nullptr,
                     ""},
        DispatchCase{"Win", [](SoundManager& s) { s.PlayFxSound(LevelResult::Win); }, "fxSound2", "sfx_win"},
        DispatchCase{"Lose", [](SoundManager& s) { s.PlayFxSound(LevelResult::Lose); }, "fxSound2",
                     "sfx_lose"},
        DispatchCase{"NotDecided", [](SoundManager& s) { s.PlayFxSound(LevelResult::NotDecided); }, nullptr,
                     ""},
        DispatchCase{"Button", [](SoundManager& s) { s.PlaySoundButton(); }, "fxSound", "sfx_click"},
        DispatchCase{"Bubble", [](SoundManager& s) { s.PlaySoundBubble(); }, "fxSound", "sfx_bubble"},
        DispatchCase{"Reward", [](SoundManager& s) { s.PlaySoundReward(); }, "fxSound", "sfx_reward"},
        DispatchCase{"Warning", [](SoundManager& s) { s.PlaySound5sOnly(); }, "fxSound2", "sfx_5s_warning"},
        DispatchCase{"StampIn", [](SoundManager& s) { s.PlaySoundStampIn(); }, "fxSound",
                     "sfx_stamp_acquired"},
        DispatchCase{"CamThan", [](SoundManager& s) { s.PlaySoundCamThan(2); }, "fxSound", "voice_amazing"},
        DispatchCase{"Decor", [](SoundManager& s) { s.PlayFxSoundDecor(s.soundData->firework); }, "fxSound2",
                     "sfx_firework"},
        DispatchCase{"GameClip",
                     [](SoundManager& s) { s.PlayFxSound(engine::AudioClip::Load("sfx_game_hit")); },
                     "fxSound", "sfx_game_hit"},
        DispatchCase{"Spinning", [](SoundManager& s) { s.PlaySoundSpin(); }, nullptr, ""},
        // Out-of-range indexes are a caller's slip: nothing plays, nothing breaks.
        DispatchCase{"CamThanNegative", [](SoundManager& s) { s.PlaySoundCamThan(-1); }, nullptr, ""},
        DispatchCase{"CamThanPastTheEnd", [](SoundManager& s) { s.PlaySoundCamThan(4); }, nullptr, ""},
        DispatchCase{"BgmPastTheEnd", [](SoundManager& s) { s.PlayBGM(2); }, nullptr, ""},
        DispatchCase{"BgmNoClip", [](SoundManager& s) { s.PlayBGM(AudioClipRef{}); }, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundTest, AnEmptyLobbyListPlaysNothing) {
    SoundManager* sound = StartSound();
    sound->soundData->AudiosLobby.clear();
    sound->PlayFxSound(GameSound::Lobby);
    // Time passes before the checks, so a start delayed by some frames would be noticed as well.
    Seconds(1);
    EXPECT_FALSE(sound->bgMusic->isPlaying());
    EXPECT_TRUE(StartedOn("bgMusic").empty());
}

TEST_F(SoundTest, StopsByIdReachTheirChannels) {
    SoundManager* sound = StartSound();
    auto longClip = std::make_shared<engine::AudioClip>("long", std::vector<float>(48000 * 2 * 5, 0.1f));
    // Starts the clip on both channels afresh, runs the given stop and returns whether fxSound and
    // fxSound2 still play, in that order. A pair of false and true therefore means that only
    // fxSound was stopped.
    const auto playingAfter = [&](auto stop) {
        sound->PlayFxSound(longClip);
        sound->PlayFxSound2(longClip);
        stop();
        return std::pair{sound->fxSound->isPlaying(), sound->fxSound2->isPlaying()};
    };
    EXPECT_EQ(playingAfter([&] { sound->StopSound(LevelResult::Win); }), std::pair(false, true));
    EXPECT_EQ(playingAfter([&] { sound->StopSound(TypeSoundIngame::PICK_COIN); }), std::pair(false, true));
    EXPECT_EQ(playingAfter([&] { sound->StopSound(GameSound::RewardClick); }), std::pair(false, true));
    EXPECT_EQ(playingAfter([&] { sound->StopFxSound2(); }), std::pair(true, false));
    // Firework has a sound to play but no stop of its own, so both channels go on.
    EXPECT_EQ(playingAfter([&] { sound->StopSound(GameSound::Firework); }), std::pair(true, true));
}

// PlayFxSound and StopSound accept any enumeration at compile time, so an unknown one can be
// refused only at run time. The refusal goes to the log with the bare number and throws nothing.
enum class NotASound { Ping = 3 };

TEST_F(SoundTest, AnIdOfAnotherEnumerationIsRefused) {
    SoundManager* sound = StartSound();
    engine::Audio::ClearRecorded();
    sound->PlayFxSound(NotASound::Ping);
    sound->StopSound(NotASound::Ping);
    EXPECT_TRUE(Logged("3 is not supported"));
    EXPECT_TRUE(engine::Audio::Recorded().events.empty());
}

// With no stored value vibration counts as on. The property looks at the store on each call, so a
// change shows at once, without a restart or a frame step.
TEST_F(SoundTest, VibrationPropertyReadsItsOwnKey) {
    SoundManager* sound = StartSound();
    EXPECT_TRUE(sound->IsOnVibration());
    engine::Prefs::SetInt("OnVibration", 0);
    EXPECT_FALSE(sound->IsOnVibration());
}

}  // namespace
