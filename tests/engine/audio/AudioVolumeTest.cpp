// What a voice is heard at: source volume, one-shot scale, output group, mute and fades.
#include "AudioTestSupport.h"
#include "engine/core/Time.h"

namespace engine::testing {
namespace {

class AudioVolumeTest : public AudioTest {};

// Returns the first recorded voice whose clip id matches, so a test must give each clip its own
// id. When nothing matches, it records a failure without stopping the test and returns -1, a level
// none of the expectations here accept.
float VoiceVolume(const std::string& clip) {
    for (const auto& voice : Audio::Recorded().voices)
        if (voice.clip == clip) return voice.volume;
    ADD_FAILURE() << "no voice plays " << clip;
    return -1;
}

TEST_F(AudioVolumeTest, EffectiveVolumeCombinesSourceScaleGroupAndMute) {
    AudioSource* source = MakeSource("Sfx");
    source->SetOutputGroup("SFX");
    Audio::SetGroupVolume("SFX", 0.5f);
    source->SetVolume(0.8f);
    source->SetClip(ClipOf("main", 5.0));
    source->Play();
    source->PlayOneShot(ClipOf("shot", 5.0), 0.5f);
    // The source's 0.8 times the group's 0.5 gives 0.4; the one-shot's own scale of 0.5 halves
    // that again to 0.2.
    EXPECT_FLOAT_EQ(VoiceVolume("main"), 0.4f);
    EXPECT_FLOAT_EQ(VoiceVolume("shot"), 0.2f);
    EXPECT_EQ(Audio::Recorded().voices[0].group, "SFX");

    source->SetMute(true);
    EXPECT_FLOAT_EQ(VoiceVolume("main"), 0.0f);
    EXPECT_FLOAT_EQ(VoiceVolume("shot"), 0.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);  // muting keeps the volume for later
    EXPECT_TRUE(source->isPlaying());         // a muted source still plays (and still ends)

    // A one-shot started under mute is still recorded as an event, at volume 0. The check reads
    // the newest event, so nothing else may be played in between.
    source->PlayOneShot(ClipOf("muted", 5.0));
    EXPECT_FLOAT_EQ(Audio::Recorded().events.back().volume, 0.0f);

    source->SetMute(false);
    EXPECT_FLOAT_EQ(VoiceVolume("main"), 0.4f);
}

TEST_F(AudioVolumeTest, VolumesAreClamped) {
    struct Case {
        float set, reads;
    };
    AudioSource* source = MakeSource("Sfx");
    // The order of the cases matters: 0.3 comes last and is the value the NaN check after the loop
    // expects to find.
    for (const Case& c : {Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{0.3f, 0.3f}}) {
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->volume(), c.reads);
        Audio::SetGroupVolume("Music", c.set);
        EXPECT_FLOAT_EQ(Audio::GroupVolume("Music"), c.reads);
    }
    // NaN compares false against both bounds, so a plain clamp may let it through. The setter has
    // to keep the previous 0.3 instead.
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source->volume(), 0.3f);
}

TEST_F(AudioVolumeTest, AGroupVolumeScalesOnlyTheSourcesRoutedToIt) {
    AudioSource* music = MakeSource("Music player");
    music->SetOutputGroup("Music");
    music->SetClip(ClipOf("theme", 5.0));
    music->Play();
    AudioSource* sfx = MakeSource("Sfx player");
    sfx->SetOutputGroup("SFX");
    sfx->SetClip(ClipOf("click", 5.0));
    sfx->Play();
    AudioSource* plain = MakeSource("Plain");
    plain->SetClip(ClipOf("plain", 5.0));
    plain->Play();

    // This has to be read before the group is first set. The clamping test leaves "Music" at 0.3,
    // so a reading of 1 also relies on the fixture's reset between tests.
    EXPECT_FLOAT_EQ(Audio::GroupVolume("Music"), 1.0f);  // unknown groups read full volume
    Audio::SetGroupVolume("Music", 0.25f);
    EXPECT_FLOAT_EQ(VoiceVolume("theme"), 0.25f);
    EXPECT_FLOAT_EQ(VoiceVolume("click"), 1.0f);
    EXPECT_FLOAT_EQ(VoiceVolume("plain"), 1.0f);

    sfx->SetOutputGroup("Music");  // rerouting while playing takes effect at once
    EXPECT_FLOAT_EQ(VoiceVolume("click"), 0.25f);
    Audio::SetGroupVolume("Music", 0.0f);
    EXPECT_FLOAT_EQ(VoiceVolume("theme"), 0.0f);
    EXPECT_FLOAT_EQ(VoiceVolume("click"), 0.0f);
}

TEST_F(AudioVolumeTest, AFadeMovesTheVolumeLinearlyAndTheVoicesFollow) {
    AudioSource* source = MakeSource("Music");
    source->SetClip(ClipOf("theme", 10.0));
    source->Play();
    source->FadeVolume(0.0f, 1.0f);
    // Half of a one-second fade in 30 frames means that a frame lasts 1/60 s.
    Runtime::StepFrames(30);
    EXPECT_NEAR(source->volume(), 0.5f, 1e-3);
    EXPECT_NEAR(VoiceVolume("theme"), 0.5f, 1e-3);
    // Together with the first 30 this makes 70 frames, past the 60 the fade needs, so an exact 0
    // shows that it stops on its target.
    Runtime::StepFrames(40);
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_TRUE(source->isPlaying());  // fading out does not stop the clip

    source->FadeVolume(1.0f, 0.5f);
    Runtime::StepFrames(15);
    source->SetVolume(0.2f);  // a volume set by hand ends the fade
    // If the fade were still alive, these 30 frames would outlast its remaining 15 and bring the
    // volume to 1.
    Runtime::StepFrames(30);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);

    source->FadeVolume(0.9f, 0.0f);  // no duration: at once
    EXPECT_FLOAT_EQ(source->volume(), 0.9f);
}

TEST_F(AudioVolumeTest, AScaledFadeFreezesAtTimeScaleZeroWhileAnUnscaledOneCompletes) {
    AudioSource* scaled = MakeSource("Game music");
    AudioSource* unscaled = MakeSource("Menu music");
    // The last argument picks unscaled time. Both fades last 0.5 s, or 30 frames at normal speed.
    scaled->FadeVolume(0.0f, 0.5f, false);
    unscaled->FadeVolume(0.0f, 0.5f, true);
    Runtime::StepFrames(1);  // Update runs once at full speed
    // One frame of 30 has passed, so this is about 0.967, which is why the later check can ask for
    // more than 0.9.
    const float scaledStart = scaled->volume();

    Time::timeScale = 0;
    Runtime::StepFrames(60);
    EXPECT_FLOAT_EQ(scaled->volume(), scaledStart);
    EXPECT_GT(scaled->volume(), 0.9f);
    EXPECT_FLOAT_EQ(unscaled->volume(), 0.0f);

    // The scale is global, so it goes back to 1 here; 30 more frames then cover the 29 the scaled
    // fade has left.
    Time::timeScale = 1;
    Runtime::StepFrames(30);
    EXPECT_FLOAT_EQ(scaled->volume(), 0.0f);
}

}  // namespace
}  // namespace engine::testing
