// AudioSource playback on the headless frame clock: one-shots, loop, stop, pause, pitch, seeking.
#include <limits>

#include "AudioTestSupport.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

// These tests call no fill callback: voices advance only as frames are stepped, 60 to the second,
// so clip lengths turn into exact frame counts. Results are read from the source itself and from
// Audio::Recorded(), which lists the voices that exist now and the start and stop events so far.
// FramesUntilSilent steps the clock as it counts, so whatever follows it sees the later time.
class AudioSourceTest : public AudioTest {};

// In frames, the first hop runs from 0 to 30, land from 10 to 70 and the second hop from 10 to 40.
// The checks at frames 30 and 60 therefore find two voices, then one.
TEST_F(AudioSourceTest, OneShotsOverlapAndTheSourcePlaysUntilTheLastEnds) {
    AudioSource* source = MakeSource("Player");
    auto shortClip = ClipOf("hop", 0.5);
    auto longClip = ClipOf("land", 1.0);

    source->PlayOneShot(shortClip, 0.5f);
    Runtime::StepFrames(10);
    source->PlayOneShot(longClip);
    source->PlayOneShot(shortClip);  // the same clip again overlaps too
    EXPECT_EQ(Audio::Recorded().voices.size(), 3u);
    EXPECT_TRUE(source->isPlaying());

    Runtime::StepFrames(20);  // the first hop is over, the other two are not
    EXPECT_EQ(Audio::Recorded().voices.size(), 2u);
    Runtime::StepFrames(30);  // the second hop is over too
    ASSERT_EQ(Audio::Recorded().voices.size(), 1u);
    EXPECT_EQ(Audio::Recorded().voices[0].clip, "land");
    EXPECT_TRUE(source->isPlaying());

    // "land" started at frame 10 and lasts 60 frames.
    EXPECT_EQ(FramesUntilSilent(source), 10);

    auto events = Audio::Recorded().events;
    // Three starts and three stops. The count is asserted because the lines below index up to the
    // last event.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].kind, AudioEventKind::STARTED);
    EXPECT_EQ(events[0].source, "Player");
    EXPECT_EQ(events[0].clip, "hop");
    EXPECT_FLOAT_EQ(events[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(events[0].pitch, 1.0f);
    EXPECT_TRUE(events[0].oneShot);
    EXPECT_EQ(events[1].clip, "land");
    EXPECT_NEAR(events[1].time, 10.0 / 60.0, 1e-4);
    EXPECT_EQ(events[5].kind, AudioEventKind::STOPPED);
    EXPECT_EQ(events[5].clip, "land");
    EXPECT_NEAR(events[5].time, 70.0 / 60.0, 1e-4);
}

// The clip is 15 frames long, so 600 frames make 40 whole passes and end right on a wrap. There
// the time must read as the start of a pass and not as 0.25, and no pass may log a stop.
TEST_F(AudioSourceTest, ALoopingClipNeverEndsAndItsTimeWraps) {
    AudioSource* source = MakeSource("Music");
    source->SetClip(ClipOf("theme", 0.25));
    source->SetLoop(true);
    source->Play();

    Runtime::StepFrames(600);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->time(), 0.0f);
    EXPECT_LT(source->time(), 0.25f);
    for (const auto& event : Audio::Recorded().events) EXPECT_NE(event.kind, AudioEventKind::STOPPED);

    source->SetLoop(false);  // the current pass is the last
    // Turning the loop off lets the current pass play out, so at least one more frame is heard.
    EXPECT_GT(FramesUntilSilent(source), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheMainClipAndEveryOneShot) {
    AudioSource* source = MakeSource("Board");
    source->SetClip(ClipOf("bgm", 5.0));
    source->Play();
    source->PlayOneShot(ClipOf("a", 2.0));
    source->PlayOneShot(ClipOf("b", 2.0));
    Runtime::StepFrames(5);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audio::Recorded().voices.empty());
    int stopped = 0;
    // The comparison adds 1 for each stop event: one for the main clip and two for the one-shots.
    // After five frames none of them could have ended by itself.
    for (const auto& event : Audio::Recorded().events) stopped += event.kind == AudioEventKind::STOPPED;
    EXPECT_EQ(stopped, 3);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    AudioSource* source = MakeSource("Radio");
    source->SetClip(ClipOf("song", 1.0));
    source->Play();
    source->PlayOneShot(ClipOf("jingle", 1.0));
    Runtime::StepFrames(30);
    source->Pause();
    const float pausedAt = source->time();
    EXPECT_NEAR(pausedAt, 0.5f, 1e-3);
    EXPECT_FALSE(source->isPlaying());

    // Two seconds would outlast both one-second clips if the pause didn't hold them. Paused voices
    // stay in the recorded list although the source no longer counts as playing.
    Runtime::StepFrames(120);
    EXPECT_FLOAT_EQ(source->time(), pausedAt);
    ASSERT_EQ(Audio::Recorded().voices.size(), 2u);
    EXPECT_TRUE(Audio::Recorded().voices[0].paused);
    EXPECT_TRUE(Audio::Recorded().voices[1].paused);

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilSilent(source), 30);  // both had half a second left
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceResumesIt) {
    AudioSource* source = MakeSource("Radio");
    source->SetClip(ClipOf("song", 1.0));
    source->Play();
    Runtime::StepFrames(30);
    source->Pause();
    // On a paused source Play goes on from the held position, here 0.5 s; on one that is playing
    // it starts over, as the next test shows.
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainClipFromTheStart) {
    AudioSource* source = MakeSource("Radio");
    source->SetClip(ClipOf("song", 1.0));
    source->Play();
    Runtime::StepFrames(30);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // The restart replaces the main voice, where a repeated one-shot would add another. The full
    // 60 frames are then left to play.
    EXPECT_EQ(Audio::Recorded().voices.size(), 1u);
    EXPECT_EQ(FramesUntilSilent(source), 60);
}

TEST_F(AudioSourceTest, PitchScalesTheTimeToTheEnd) {
    struct Case {
        float pitch;
        int frames;  // a one-second clip at 60 frames a second
    };
    // The expected count is 60 / pitch, so pitch 4 ends after 15 frames and pitch 0.5 after 120.
    for (const Case& c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}, Case{4.0f, 15}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* source = MakeSource("Pitched");
        source->SetPitch(c.pitch);
        source->SetClip(ClipOf("note", 1.0));
        source->Play();
        source->PlayOneShot(ClipOf("note", 1.0));  // one-shots follow the source's pitch too
        ASSERT_EQ(Audio::Recorded().voices.size(), 2u);
        EXPECT_FLOAT_EQ(Audio::Recorded().voices[1].pitch, c.pitch);
        EXPECT_EQ(FramesUntilSilent(source), c.frames);
        // The old source has to be gone before the next case, which counts exactly two voices.
        Destroy(source->gameObject());
        Runtime::StepFrames(1);
    }
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingChangesTheRemainingTime) {
    AudioSource* source = MakeSource("Pitched");
    source->SetClip(ClipOf("note", 1.0));
    source->Play();
    Runtime::StepFrames(30);
    source->SetPitch(2.0f);
    // Half the clip is left after 30 frames, and at double pitch that half second takes 15 frames
    // instead of 30.
    EXPECT_EQ(FramesUntilSilent(source), 15);
}

TEST_F(AudioSourceTest, TimeCanBeSetBeforeAndDuringPlay) {
    AudioSource* source = MakeSource("Seek");
    source->SetClip(ClipOf("track", 2.0));

    source->SetTime(1.5f);  // while stopped: where the next Play starts
    EXPECT_FLOAT_EQ(source->time(), 1.5f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 1.5f);
    // Six frames are 0.1 s, which moves the start time of 1.5 s to 1.6 s.
    Runtime::StepFrames(6);
    EXPECT_NEAR(source->time(), 1.6f, 1e-4);

    source->SetTime(0.25f);  // while playing: a seek
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    EXPECT_FLOAT_EQ(Audio::Recorded().voices[0].time, 0.25f);
    EXPECT_EQ(FramesUntilSilent(source), 105);  // 1.75 s left

    // The first Play used up the 1.5 s start, and the seek to 0.25 s only moved the voice then
    // playing, so this Play begins at zero.
    source->Play();  // a set start time is used once
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

// Negative and NaN times are refused and leave the position at 0.5 s, while a time past the end is
// clamped to the clip's two seconds. No frame is stepped between these calls, so only SetTime can
// move the position.
TEST_F(AudioSourceTest, BadTimesAreRefusedOrClamped) {
    AudioSource* source = MakeSource("Seek");
    source->SetClip(ClipOf("track", 2.0));
    source->Play();
    Runtime::StepFrames(30);
    source->SetTime(-1.0f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    source->SetTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    source->SetTime(10.0f);  // past the end: the clip is at its end
    EXPECT_FLOAT_EQ(source->time(), 2.0f);
    // A seek to the end doesn't stop the voice by itself; the next frame step does.
    EXPECT_EQ(FramesUntilSilent(source), 1);
}

TEST_F(AudioSourceTest, TheGameTimeScaleDoesNotHoldAudio) {
    AudioSource* source = MakeSource("Pause menu");
    source->SetClip(ClipOf("click", 0.5));
    // With the scale at zero game time stands still, yet the half-second clip still ends after its
    // 30 frames, so audio must not advance by scaled time.
    Time::timeScale = 0;
    source->Play();
    EXPECT_EQ(FramesUntilSilent(source), 30);
}

TEST_F(AudioSourceTest, NothingMovesWhileTheAppIsSuspended) {
    AudioSource* source = MakeSource("Music");
    source->SetClip(ClipOf("theme", 1.0));
    source->Play();
    Runtime::StepFrames(30);
    const float before = source->time();
    Runtime::SetSuspended(true);
    // Five seconds of frames would end the one-second clip if suspension didn't hold it. Unlike
    // Pause, suspension leaves isPlaying true, and no resume call on the source is needed.
    Runtime::StepFrames(300);
    EXPECT_FLOAT_EQ(source->time(), before);
    EXPECT_TRUE(source->isPlaying());
    Runtime::SetSuspended(false);
    EXPECT_EQ(FramesUntilSilent(source), 30);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
    GameObject* go = GameObject::Create("Ambience");
    // The object is made inactive before the component is added, so the source isn't enabled until
    // it has a clip to play.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(ClipOf("wind", 1.0));
    EXPECT_FALSE(source->isPlaying());

    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    // The flag is read when the source is enabled, so clearing it takes effect at the next
    // activation.
    source->playOnAwake = false;
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
}

// A new clip ends the main voice but doesn't start by itself; it is heard only after Play.
// One-shots hold their own clip and carry on.
TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainClipButNotOneShots) {
    AudioSource* source = MakeSource("Music");
    source->SetClip(ClipOf("a", 5.0));
    source->Play();
    source->PlayOneShot(ClipOf("fx", 5.0));
    source->SetClip(ClipOf("b", 5.0));
    auto voices = Audio::Recorded().voices;
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "fx");
    // The newest voice is last in the list, after the one-shot that is still playing.
    source->Play();
    EXPECT_EQ(Audio::Recorded().voices.back().clip, "b");
}

// Two separate reasons for silence: first an enabled source with no clip, then a disabled source
// that has one. The empty event list shows that no voice was started and then stopped.
TEST_F(AudioSourceTest, PlayingWithoutAClipOrOnADisabledSourceDoesNothing) {
    AudioSource* source = MakeSource("Empty");
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(ClipOf("a", 1.0));
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(ClipOf("b", 1.0));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Audio::Recorded().events.empty());
}

// Destroying, deactivating or disabling the source silences everything it plays.
TEST_F(AudioSourceTest, ASourceThatGoesAwayStopsItsVoices) {
    enum class Ending { DESTROY_OBJECT, DESTROY_PARENT, DEACTIVATE, DISABLE, DESTROY_COMPONENT };
    for (Ending ending : {Ending::DESTROY_OBJECT, Ending::DESTROY_PARENT, Ending::DEACTIVATE, Ending::DISABLE,
                          Ending::DESTROY_COMPONENT}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // Events pile up across the cases, and the count of four and the indices below hold only
        // from an empty record.
        Audio::ClearRecorded();
        GameObject* parent = GameObject::Create("Level");
        // The reference turns false once its object is destroyed, which lets the cleanup tell
        // whether the level is still there.
        Ref<GameObject> level(parent);
        GameObject* go = GameObject::Create("Enemy", parent->transform());
        auto* source = go->AddComponent<AudioSource>();
        source->SetClip(ClipOf("growl", 10.0));
        source->SetLoop(true);
        source->Play();
        source->PlayOneShot(ClipOf("bite", 10.0));
        ASSERT_EQ(Audio::Recorded().voices.size(), 2u);

        switch (ending) {
            case Ending::DESTROY_OBJECT:
                Destroy(go);
                break;
            case Ending::DESTROY_PARENT:
                Destroy(parent);
                break;
            case Ending::DEACTIVATE:
                // The parent is switched off and not the source's own object, so this case covers
                // an ending passed down the hierarchy.
                parent->SetActive(false);
                break;
            case Ending::DISABLE:
                source->SetEnabled(false);
                break;
            case Ending::DESTROY_COMPONENT:
                Destroy(source);
                break;
        }
        // One frame lets a destruction requested above take effect before the voices are checked.
        Runtime::StepFrames(1);
        EXPECT_TRUE(Audio::Recorded().voices.empty());
        const auto events = Audio::Recorded().events;
        // Two starts and two stops. The ten-second clips, one of them looping, can't end by
        // themselves within a single frame, so both stops come from the ending under test.
        ASSERT_EQ(events.size(), 4u);
        EXPECT_EQ(events[2].kind, AudioEventKind::STOPPED);
        EXPECT_EQ(events[2].source, "Enemy");
        EXPECT_EQ(events[3].kind, AudioEventKind::STOPPED);
        // DESTROY_PARENT has already removed the level. In the other cases it is still there and
        // is destroyed at once, so nothing carries over into the next case.
        if (level) DestroyImmediate(level.get());
    }
}

TEST_F(AudioSourceTest, AudioKeepsWorkingAfterARuntimeReset) {
    AudioSource* source = MakeSource("Before");
    source->SetClip(ClipOf("a", 1.0));
    source->Play();
    Runtime::Reset();  // drops the mixer's frame step along with every object
    EXPECT_TRUE(Audio::Recorded().voices.empty());

    // The old pointer must not be used after Reset, which removed its object, so a new source is
    // made.
    source = MakeSource("After");
    source->SetClip(ClipOf("b", 0.5));
    source->Play();
    EXPECT_EQ(FramesUntilSilent(source), 30);  // advanced once per frame, not lost and not doubled
}

}  // namespace
}  // namespace engine::testing
