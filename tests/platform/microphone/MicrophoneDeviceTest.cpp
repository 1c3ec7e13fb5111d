// The microphone's recordings: the position follows the monotonic clock and wraps at the clip's end;
// the simulated sources (generated level, WAV file, a test's own samples) fill the clip.
#include <cstring>
#include <fstream>

#include "platform/device/DeviceFixture.h"

using platform::MicrophoneSource;

namespace {

// Sample i of a recording is i / 1e6: every sample tells where it came from.
struct CountingSource : platform::SampleSource {
    void Fill(int64_t first, float* out, size_t count) override {
        for (size_t i = 0; i < count; ++i)
            out[i] = static_cast<float>(first + static_cast<int64_t>(i)) / 1e6f;
    }
};

class MicrophoneDeviceTest : public DeviceTest {
protected:
    static platform::MicrophoneDevice& Mic() { return platform::Device::Microphone(); }
};

TEST_F(MicrophoneDeviceTest, ThePositionFollowsTheClockAndWrapsAtTheEnd) {
    Mic().UseSource(std::make_unique<CountingSource>());
    auto clip = Mic().Start("", true, 5, 44100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 5 * 44100);
    const std::string name = Mic().devices().front();
    EXPECT_EQ(Mic().GetPosition(name), 0);
    Step();
    EXPECT_EQ(Mic().GetPosition(name), 735);  // one headless frame, 1/60 s
    EXPECT_FLOAT_EQ(clip->Sample(734), 734 / 1e6f);
    Step(299);  // five seconds in all: back at the start
    EXPECT_EQ(Mic().GetPosition(name), 0);
    EXPECT_FLOAT_EQ(clip->Sample(5 * 44100 - 1), (5 * 44100 - 1) / 1e6f);
    Step();
    EXPECT_EQ(Mic().GetPosition(name), 735);
    EXPECT_FLOAT_EQ(clip->Sample(0), 5 * 44100 / 1e6f);  // the second lap overwrites the first
}

TEST_F(MicrophoneDeviceTest, AGeneratedLevelHasTheSameSizeInEverySample) {
    settings.microphone.source = MicrophoneSource::Level;
    settings.microphone.level = 0.4f;
    settings.microphone.firstSampleSeconds = 0;
    UseDevice(settings);
    auto clip = Mic().Start("", true, 5, 44100);
    Step(3);
    const int position = Mic().GetPosition("");
    ASSERT_GT(position, 100);
    for (int i = 0; i < position; ++i) ASSERT_FLOAT_EQ(std::fabs(clip->Sample(i)), 0.4f) << i;
    // The driver's `mic 0.9` changes what is heard from now on, without a new recording.
    Mic().UseLevel(0.9f);
    Step();
    EXPECT_FLOAT_EQ(std::fabs(clip->Sample(Mic().GetPosition("") - 1)), 0.9f);
    EXPECT_EQ(Mic().StartCount(), 1);
}

TEST_F(MicrophoneDeviceTest, TheFirstSampleComesAfterTheDevicesDelay) {
    Mic().UseSource(std::make_unique<CountingSource>(), 0.1);
    Mic().Start("", true, 5, 44100);
    Step(5);  // 0.083 s
    EXPECT_EQ(Mic().GetPosition(""), 0);
    Step(2);
    EXPECT_GT(Mic().GetPosition(""), 0);
}

TEST_F(MicrophoneDeviceTest, AWavFileIsHeardInALoop) {
    // 16-bit mono PCM at 44100 Hz: half scale, full negative scale, silence.
    const int16_t pcm[] = {16384, -32768, 0};
    std::ofstream out(dir / "voice.wav", std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + sizeof pcm);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    u32(44100 * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(sizeof pcm);
    out.write(reinterpret_cast<const char*>(pcm), sizeof pcm);
    out.close();

    settings.microphone.source = MicrophoneSource::Wav;
    settings.microphone.wavFile = dir / "voice.wav";
    settings.microphone.firstSampleSeconds = 0;
    UseDevice(settings);
    auto clip = Mic().Start("", true, 5, 44100);
    Step();
    EXPECT_EQ(Mic().GetPosition(""), 735);
    EXPECT_FLOAT_EQ(clip->Sample(0), 0.5f);
    EXPECT_FLOAT_EQ(clip->Sample(1), -1.f);
    EXPECT_FLOAT_EQ(clip->Sample(2), 0.f);
    EXPECT_FLOAT_EQ(clip->Sample(3), 0.5f);

    // A file that cannot be read leaves a silent microphone, not a missing one.
    settings.microphone.wavFile = dir / "missing.wav";
    engine::testing::LogCapture logs;
    UseDevice(settings);
    EXPECT_EQ(Mic().devices().size(), 1u);
    EXPECT_NE(logs.Text().find("missing.wav"), std::string::npos);
}

TEST_F(MicrophoneDeviceTest, EndingARecordingStopsOnlyTheRightOne) {
    Mic().UseSource(std::make_unique<CountingSource>());
    auto first = Mic().Start("", true, 5, 44100);
    auto second = Mic().Start("", true, 10, 44100);  // restarts the device with a new clip
    Mic().End("", first.get());                      // the first owner lets go: not its recording any more
    EXPECT_TRUE(Mic().IsRecording(""));
    Mic().End("", second.get());
    EXPECT_FALSE(Mic().IsRecording(""));
    EXPECT_EQ(Mic().GetPosition(""), 0);
}

TEST_F(MicrophoneDeviceTest, WithNoDeviceNothingRecords) {
    settings.microphone.source = MicrophoneSource::None;
    UseDevice(settings);
    EXPECT_TRUE(Mic().devices().empty());
    engine::testing::LogCapture logs;
    EXPECT_EQ(Mic().Start("", true, 5, 44100), nullptr);
    EXPECT_FALSE(Mic().IsRecording(""));
}

}  // namespace
