// The voice games' loudness: the newest sample's size, read across the ring's wrap, silence without a
// device or before the first sample, and the capture stopped with its owner.
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "services/device/DeviceServiceFixture.h"
#include "services/microphone/MicrophoneInput.h"
#include "services/microphone/MicrophoneVolume.h"

namespace {

// Sample i is `value(i)`.
struct ScriptedSource : platform::SampleSource {
    // The argument is the sample's index counted from the start of the capture, not a position
    // inside the ring, so a script can single out one moment of the stream.
    std::function<float(int64_t)> value;
    explicit ScriptedSource(std::function<float(int64_t)> v) : value(std::move(v)) {}
    void Fill(int64_t first, float* out, size_t count) override {
        // Adding `first` makes the result independent of how the device splits the capture into
        // blocks: sample 700 has the same value whether it arrives in the first block or a later
        // one.
        for (size_t i = 0; i < count; ++i) out[i] = value(first + static_cast<int64_t>(i));
    }
};

class MicrophoneInputTest : public DeviceServiceTest {
protected:
    // The player allowed recording in an earlier run.
    void SetUp() override {
        // The base set-up comes first, then the grant is written into the settings and UseDevice
        // applies them. A test that changes `settings` again has to call UseDevice again.
        DeviceServiceTest::SetUp();
        settings.permissions.grantedAtStart = {platform::permission::kMicrophone};
        UseDevice(settings);
    }
    static platform::MicrophoneDevice& Mic() { return platform::Device::Microphone(); }
    // Init is left to the test, because sources and log captures have to be in place before the
    // capture starts. The game object owns both components, so a test ends the input by destroying
    // that object.
    MicrophoneInput* MakeInput() {
        auto* object = engine::GameObject::Create("Microphone");
        auto* input = object->AddComponent<MicrophoneInput>();
        input->audioSource = object->AddComponent<engine::AudioSource>();
        return input;
    }
    // The ring's length in samples, so its last index is kClip - 1.
    static constexpr int64_t kClip = MicrophoneInput::kClipSeconds * MicrophoneInput::kFrequency;
};

TEST_F(MicrophoneInputTest, WithNoMicrophoneTheLoudnessIsZero) {
    settings.microphone.source = platform::MicrophoneSource::None;
    UseDevice(settings);
    MicrophoneInput* input = MakeInput();
    input->Init();
    Step(10);
    EXPECT_EQ(input->GetCurrentMicVolume(), 0.f);
    EXPECT_EQ(Mic().StartCount(), 0);
    EXPECT_FALSE(platform::Device::Screen().neverSleep());  // Init did nothing at all
}

// Right after a full lap the write position is 0 and the newest sample lies at kClip - 1, not at
// position - 1. A reader without the wrap would miss the -0.75, whose size is the expected 0.75.
TEST_F(MicrophoneInputTest, TheNewestSampleAcrossTheWrapIsTheClipsLast) {
    // Every sample is small except the clip's last one.
    Mic().UseSource(
        std::make_unique<ScriptedSource>([](int64_t i) { return i == kClip - 1 ? -0.75f : 0.1f; }));
    MicrophoneInput* input = MakeInput();
    input->Init();
    Step();
    EXPECT_FLOAT_EQ(input->GetCurrentMicVolume(), 0.1f);
    Step(299);  // five seconds: the capture is back at position 0
    // Guards the test itself: at another position the newest sample would not lie across the wrap
    // and the next check would prove nothing.
    ASSERT_EQ(Mic().GetPosition(input->microphoneName), 0);
    EXPECT_FLOAT_EQ(input->GetCurrentMicVolume(), 0.75f);
}

TEST_F(MicrophoneInputTest, TheLoudnessIsTheSizeOfTheNewestSample) {
    for (const float sample : {-1.f, 1.f, 0.25f, -0.5f, 0.f}) {
        SCOPED_TRACE(sample);
        // The source is replaced before each Init, and the pass ends by destroying its input, so
        // each value is read from a capture of its own.
        Mic().UseSource(std::make_unique<ScriptedSource>([sample](int64_t) { return sample; }));
        MicrophoneInput* input = MakeInput();
        input->Init();
        Step();
        EXPECT_FLOAT_EQ(input->GetCurrentMicVolume(), std::fabs(sample));
        engine::Destroy(input->gameObject());
        Step();
    }
}

TEST_F(MicrophoneInputTest, DestroyingItStopsTheCaptureAndLetsTheScreenSleep) {
    MicrophoneInput* input = MakeInput();
    input->Init();
    Step();
    // A copy, because the component that holds the name is destroyed before the last checks use
    // it.
    const std::string name = input->microphoneName;
    EXPECT_FALSE(name.empty());
    EXPECT_TRUE(Mic().IsRecording(name));
    EXPECT_TRUE(platform::Device::Screen().neverSleep());
    engine::Destroy(input->gameObject());  // the voice game's scene is unloaded
    Step();
    EXPECT_FALSE(Mic().IsRecording(name));
    EXPECT_FALSE(platform::Device::Screen().neverSleep());
}

TEST_F(MicrophoneInputTest, ACaptureThatDoesNotStartNeverBlocksTheFrame) {
    Mic().UseSource(std::make_unique<ScriptedSource>([](int64_t) { return 0.5f; }), 1e9);  // never delivers
    MicrophoneInput* input = MakeInput();
    // In place before Init, so that it holds whatever is logged from the start of the capture
    // until it is given up.
    engine::testing::LogCapture logs;
    input->Init();  // returns at once
    const int64_t frame = engine::Time::frameCount;
    Step(3);
    EXPECT_EQ(engine::Time::frameCount, frame + 3);
    EXPECT_EQ(input->GetCurrentMicVolume(), 0.f);
    // Goes a tenth of a second past the limit for the first sample. Until then the input waits and
    // reads as zero; afterwards it has given the capture up and logged it.
    engine::Runtime::StepSeconds(MicrophoneInput::kFirstSampleTimeoutSeconds + 0.1);
    EXPECT_FALSE(input->IsCapturing());
    EXPECT_NE(logs.Text().find("no sample"), std::string::npos);
}

TEST_F(MicrophoneInputTest, ASecondInitReplacesTheClipAndOnlyItsOwnCaptureIsStopped) {
    MicrophoneInput* input = MakeInput();
    input->Init();
    Step();
    const auto firstClip = input->clip();
    input->Init();
    EXPECT_NE(input->clip(), firstClip);
    EXPECT_EQ(Mic().StartCount(), 2);
    // Another component takes the device over; this one's SettingSleep leaves that capture alone.
    auto other = Mic().Start(input->microphoneName, true, 10, 44100);
    // The device now records into the other component's clip under the same microphone name, so
    // the name alone cannot tell whose capture it is.
    input->SettingSleep();
    EXPECT_TRUE(Mic().IsRecording(input->microphoneName));
    // The test started this capture itself, so it also ends it, passing the clip along with the
    // name.
    Mic().End(input->microphoneName, other.get());
}

// Unlike GetCurrentMicVolume, this reads from the start of the clip. The squares alternate between
// 0.09 and 0.16, their mean is 0.125 and its root about 0.3536; the signs drop out.
TEST_F(MicrophoneInputTest, GetMicVolumeIsTheRmsOfTheClipsFirstSamples) {
    // 3, 4, 3, 4, ... / 10: the root mean square of ten of them is sqrt((9 + 16) / 2) / 10.
    Mic().UseSource(std::make_unique<ScriptedSource>([](int64_t i) { return i % 2 ? 0.4f : -0.3f; }));
    MicrophoneInput* input = MakeInput();
    input->Init();
    Step(2);
    EXPECT_NEAR(input->GetMicVolume(), std::sqrt(12.5f) / 10, 1e-6);
    input->sampleWindow = 1;
    // A window of one covers sample 0 alone: -0.3 squared is 0.09, and the root is 0.3.
    EXPECT_NEAR(input->GetMicVolume(), 0.3f, 1e-6);
}

TEST_F(MicrophoneInputTest, TheCaptureIsNeverPlayedThroughTheSpeaker) {
    engine::Audio::InitRecording();
    // Empties the record first, so an event found at the end can only come from this capture.
    engine::Audio::ClearRecorded();
    Mic().UseLevel(0.8f);
    MicrophoneInput* input = MakeInput();
    input->Init();
    Step(30);
    // Shows that the microphone really delivered sound; without it the silent speaker below would
    // prove nothing.
    EXPECT_FLOAT_EQ(input->GetCurrentMicVolume(), 0.8f);
    EXPECT_EQ(input->audioSource->clip(), nullptr);
    EXPECT_FALSE(input->audioSource->isPlaying());
    EXPECT_TRUE(engine::Audio::Recorded().events.empty());
    engine::Audio::Shutdown();
}

TEST(MicrophoneVolumeMeter, HalvesRoundToTheEvenNeighbour) {
    // A tie goes to the even neighbour: 2.5 lies between 2 and 3 and gives 2, while 3.5 gives 4
    // and 9999.5 gives 10000. The entries 2.499 and 2.501 are no ties and go to the nearer number.
    const std::pair<float, long long> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2}, {3.5f, 4},
                                                 {2.499f, 2}, {2.501f, 3}, {0, 0},    {9999.5f, 10000}};
    for (const auto& [scaled, expected] : cases)
        EXPECT_EQ(MicrophoneVolume::RoundHalfToEven(scaled), expected) << scaled;
    EXPECT_EQ(MicrophoneVolume::MeterValue(1.f), 10000);
    EXPECT_EQ(MicrophoneVolume::MeterValue(0.f), 0);
}

TEST_F(MicrophoneInputTest, TheDebugMeterShowsTheLoudnessTimesTenThousand) {
    Mic().UseLevel(0.1234f);
    auto* object = engine::GameObject::Create("Meter");
    auto* meter = object->AddComponent<MicrophoneVolume>();
    // Assigned before the first step, so the meter has its text when it starts. It sets up its own
    // capture: the test calls no Init.
    meter->text = object->AddComponent<engine::Text>();
    Step(3);
    EXPECT_EQ(meter->text->text, "1234");
    EXPECT_FLOAT_EQ(meter->loudness(), 0.1234f);
    engine::Destroy(object);
    Step();
    EXPECT_FALSE(Mic().IsRecording(""));
}

}  // namespace

TEST_F(MicrophoneInputTest, WithoutTheRecordingPermissionNothingIsCapturedAndTheLoudnessIsZero) {
    // Takes back the grant made in SetUp, and UseDevice applies the change.
    settings.permissions.grantedAtStart.clear();
    UseDevice(settings);
    // A loud source, so that a loudness of zero can only come from the missing permission.
    Mic().UseSource(std::make_unique<ScriptedSource>([](int64_t) { return 0.8f; }));
    MicrophoneInput* input = MakeInput();
    input->Init();
    Step(5);
    EXPECT_EQ(Mic().StartCount(), 0);
    EXPECT_FALSE(input->IsCapturing());
    EXPECT_EQ(input->GetCurrentMicVolume(), 0.f);

    // Allowed, it hears the room; taken back in the system settings, it reads silence again.
    Permissions().SetAnswer(platform::permission::kMicrophone, platform::PermissionAnswer::Grant);
    Permissions().RequestUserPermission(platform::permission::kMicrophone);
    ASSERT_TRUE(SettleDialogs());
    // The first Init started no capture, and the grant alone is not relied on to start one, so
    // Init is called again.
    input->Init();
    Step(2);
    EXPECT_FLOAT_EQ(input->GetCurrentMicVolume(), 0.8f);
    Permissions().SetAnswer(platform::permission::kMicrophone, platform::PermissionAnswer::Deny);
    // No step lies between the withdrawal and this read, so the refusal has to take effect at once
    // and not on the next frame.
    EXPECT_EQ(input->GetCurrentMicVolume(), 0.f);
}
