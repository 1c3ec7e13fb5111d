// The back ends: the SDL device (or the fallback when it cannot open) and what the device callback mixes.
#include <cstdlib>

#include "AudioTestSupport.h"
#include "engine/audio/Mixer.h"

namespace engine::testing {
namespace {

// Runs audio on the recording back end and on an SDL device, and calls the device callback
// directly to inspect the samples it mixes. Sources are set up through the public interface, then
// Mix pulls one buffer as SDL would and the tests compare its values. Voices end on the frame
// clock with either back end, while the event log is filled by the recording one. Some tests
// choose the SDL driver through an environment variable before opening the device.
class AudioBackendTest : public AudioTest {
protected:
    // The driver variable belongs to the whole process, so it is removed after each test to keep
    // it from steering the next one.
    void TearDown() override {
        AudioTest::TearDown();
        ::unsetenv("SDL_AUDIODRIVER");
    }

    // One device buffer of `frames` stereo frames, as the SDL callback would fill it.
    static std::vector<float> Mix(int frames) {
        // Two floats per frame, left then right. The fill of -9 lies outside the sample range, so
        // a sample the callback fails to write stands out instead of passing for silence.
        std::vector<float> buffer(static_cast<size_t>(frames) * 2, -9.0f);
        // The length is given in bytes, as SDL passes it, not in samples or frames.
        audio_detail::MixCallback(nullptr, reinterpret_cast<Uint8*>(buffer.data()),
                                  static_cast<int>(buffer.size() * sizeof(float)));
        return buffer;
    }
    // Looks at the left channel only, stepping over the right one. An unwritten frame, still at
    // -9, would count as sounding.
    static int SoundingFrames(const std::vector<float>& buffer) {
        int count = 0;
        for (size_t i = 0; i < buffer.size(); i += 2) count += buffer[i] != 0.0f;
        return count;
    }
};

TEST_F(AudioBackendTest, RecordingIsTheDefaultAndLogsWhatPlays) {
    EXPECT_EQ(Audio::Backend(), AudioBackend::RECORDING);
    AudioSource* source = MakeSource("Button");
    source->PlayOneShot(ClipOf("tap", 0.1));
    EXPECT_EQ(Audio::Recorded().events.size(), 1u);
    Audio::ClearRecorded();
    EXPECT_TRUE(Audio::Recorded().events.empty());
    EXPECT_EQ(Audio::Recorded().voices.size(), 1u);  // clearing the log keeps what plays
}

TEST_F(AudioBackendTest, ADeviceThatCannotOpenFallsBackToRecording) {
    ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(Audio::InitDevice());
    EXPECT_EQ(Audio::Backend(), AudioBackend::RECORDING);
    AudioSource* source = MakeSource("Button");
    source->PlayOneShot(ClipOf("tap", 0.5));
    // 0.5 s is 30 frames at 60 per second, so timing still works after the fallback.
    EXPECT_EQ(FramesUntilSilent(source), 30);
    EXPECT_EQ(Audio::Recorded().events.size(), 2u);
}

TEST_F(AudioBackendTest, OnTheDeviceClipsStillEndOnTheFrameClock) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL's dummy driver opens without sound hardware, so this runs on machines that have none.
    ASSERT_TRUE(Audio::InitDevice());
    EXPECT_EQ(Audio::Backend(), AudioBackend::DEVICE);
    EXPECT_TRUE(Audio::InitDevice());  // already open

    AudioSource* source = MakeSource("Music");
    source->SetClip(AudioClip::Load("music_theme"));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(ClipOf("tap", 0.5));
    Runtime::StepFrames(30);
    // The 0.5 s tap has ended after 30 frames, which leaves the looping music as the one voice.
    EXPECT_EQ(Audio::Recorded().voices.size(), 1u);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3);
    source->SetPitch(1.5f);
    source->SetTime(0.1f);
    Runtime::StepFrames(5);
    EXPECT_TRUE(Audio::Recorded().events.empty());  // the log belongs to the recording back end

    Audio::InitRecording();
    EXPECT_EQ(Audio::Backend(), AudioBackend::RECORDING);
    EXPECT_TRUE(source->isPlaying());  // switching back ends keeps the voices
}

TEST_F(AudioBackendTest, TheCallbackMixesVoicesAtTheirVolume) {
    AudioSource* a = MakeSource("A");
    a->SetVolume(0.5f);
    a->SetClip(ClipOf("a", 1.0, 0.5f));
    a->Play();
    auto buffer = Mix(64);
    EXPECT_FLOAT_EQ(buffer[0], 0.25f);
    // 64 stereo frames are 128 floats, so index 127 is the right channel of the last frame.
    EXPECT_FLOAT_EQ(buffer[127], 0.25f);

    // The clip's 0.5, the source volume 0.5 and the shot's own 0.5 multiply to 0.125, on top of
    // the 0.25 already playing.
    a->PlayOneShot(ClipOf("b", 1.0, 0.5f), 0.5f);  // adds 0.125
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.375f);

    AudioSource* loud = MakeSource("Loud");
    loud->SetClip(ClipOf("loud", 1.0, 1.0f));
    loud->Play();
    // The sum would be 1.0 + 0.375 = 1.375.
    EXPECT_FLOAT_EQ(Mix(64)[10], 1.0f);  // clamped, not wrapped

    loud->SetMute(true);
    // Pausing the source silences its one-shot along with its main clip; otherwise 0.125 would
    // remain.
    a->Pause();
    EXPECT_FLOAT_EQ(Mix(64)[10], 0.0f);
}

// Pitch sets how fast the cursor moves through the clip: 100 frames last 100 / 2 = 50 output
// frames at pitch 2 and 100 / 0.5 = 200 at pitch 0.5. A looping clip fills the whole buffer.
TEST_F(AudioBackendTest, TheCallbackStopsAtTheEndOfAClipUnlessItLoops) {
    struct Case {
        float pitch;
        bool loop;
        int sounding;  // of 256 frames, for a 100-frame clip
    };
    for (const Case& c :
         {Case{1.0f, false, 100}, Case{2.0f, false, 50}, Case{0.5f, false, 200}, Case{1.0f, true, 256}}) {
        SCOPED_TRACE(::testing::Message() << c.pitch << (c.loop ? " loop" : ""));
        AudioSource* source = MakeSource("Blip");
        source->SetPitch(c.pitch);
        source->SetLoop(c.loop);
        // 200 samples are 100 stereo frames.
        source->SetClip(std::make_shared<AudioClip>("blip", std::vector<float>(200, 0.5f)));
        source->Play();
        EXPECT_EQ(SoundingFrames(Mix(256)), c.sounding);
        // Stopped so that the looping case, or one added after it, cannot sound in a later buffer.
        source->Stop();
    }
}

TEST_F(AudioBackendTest, TheCallbackIsSilentWhileTheAppIsSuspended) {
    AudioSource* source = MakeSource("Music");
    source->SetClip(ClipOf("theme", 5.0));
    source->Play();
    Runtime::SetSuspended(true);
    // One frame is stepped after each change of the suspended state, before the buffer is mixed.
    Runtime::StepFrames(1);
    EXPECT_EQ(SoundingFrames(Mix(128)), 0);
    Runtime::SetSuspended(false);
    Runtime::StepFrames(1);
    EXPECT_EQ(SoundingFrames(Mix(128)), 128);
}

TEST_F(AudioBackendTest, TheCallbackFollowsASeek) {
    AudioSource* source = MakeSource("Music");
    // Left channel holds the frame index / 48000, so a sample tells where the cursor is.
    std::vector<float> ramp(48000 * 2);
    // Dividing the index by 2 gives both channels of a frame the same value.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i / 2) / 48000.0f;
    source->SetClip(std::make_shared<AudioClip>("ramp", std::move(ramp)));
    source->Play();
    // Playback is already under way from the start, so the seek has to move a running cursor.
    Mix(256);
    source->SetTime(0.5f);
    // 0.5 s is frame 24000, whose sample is 24000 / 48000 = 0.5. Without the seek it would be near
    // 0.005.
    EXPECT_NEAR(Mix(16)[0], 0.5f, 1e-4);
}

}  // namespace
}  // namespace engine::testing
