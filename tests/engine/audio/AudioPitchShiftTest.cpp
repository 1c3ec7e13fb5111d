// Output groups that shift pitch without changing speed, and the named parameters that reach them,
// heard through offline renders of the device's fill callback on the fixed-step frame clock.
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "AudioTestSupport.h"
#include "engine/audio/Mixer.h"

namespace engine::testing {
namespace {

// The steps below add up exactly only because the rate divides by 60: thirty steps must make kRate
// / 2 frames, which the cost test compares without a tolerance.
constexpr int kRate = AudioClip::kSampleRate;
constexpr int kFrameStep = kRate / 60;  // output frames per headless frame

// The render helpers call the mixer's fill callback themselves and step the frame clock after each
// buffer, so the mixed sound and the sources' own positions advance side by side by 1/60 s. The
// remaining helpers make test clips and turn a render into numbers: the tone heard, where sound
// begins and ends, and the quietest stretch. Tests set a group's factor, play a source in that
// group, render, then compare those numbers with what the source and the shifter report.
class AudioPitchShiftTest : public LoggedAudioTest {
protected:
    // `seconds` of output as the device would hear it, one frame step per callback, stereo.
    static std::vector<float> RenderStereo(double seconds) {
        std::vector<float> all;
        // Rounding keeps a product that lands just below a whole number from losing a step: 1.0 /
        // 60 seconds must give one step and 0.4 seconds 24.
        const int steps = static_cast<int>(std::lround(seconds * 60));
        std::vector<float> buffer(kFrameStep * 2);
        for (int step = 0; step < steps; ++step) {
            // The callback takes its length in bytes, while the buffer counts interleaved floats.
            // It runs before the clock step, so a source played just before the render is mixed
            // from its starting position.
            audio_detail::MixCallback(nullptr, reinterpret_cast<Uint8*>(buffer.data()),
                                      static_cast<int>(buffer.size() * sizeof(float)));
            all.insert(all.end(), buffer.begin(), buffer.end());
            Runtime::StepFrames(1);
        }
        return all;
    }
    // The same, left channel only.
    static std::vector<float> Render(double seconds) {
        const auto stereo = RenderStereo(seconds);
        std::vector<float> left(stereo.size() / 2);
        // Samples alternate left and right, so frame i has its left sample at i * 2.
        for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[i * 2];
        return left;
    }

    static std::shared_ptr<AudioClip> Sine(const std::string& id, double frequency, double seconds,
                                           float level = 0.5f) {
        const auto frames = static_cast<size_t>(std::lround(seconds * kRate));
        std::vector<float> stereo(frames * 2);
        // The phase comes from the frame index and not from a running sum, so no error builds up
        // over a long clip. Both channels get the same value.
        for (size_t i = 0; i < frames; ++i)
            stereo[i * 2] = stereo[i * 2 + 1] =
                level * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / kRate));
        return std::make_shared<AudioClip>(id, std::move(stereo));
    }

    // Sign changes per second over [from, to) seconds of a render: twice the frequency.
    static double ZeroCrossingFrequency(const std::vector<float>& left, double from, double to) {
        const auto first = static_cast<size_t>(from * kRate), last = static_cast<size_t>(to * kRate);
        int crossings = 0;
        float previous = 0;
        for (size_t i = first; i < last && i < left.size(); ++i) {
            // Samples of exactly zero are skipped and leave `previous` alone, so 0.2, 0, -0.2
            // counts as one crossing and not as none or two. The first non-zero sample only sets
            // the sign to compare with.
            if (left[i] != 0 && previous != 0 && (left[i] > 0) != (previous > 0)) ++crossings;
            if (left[i] != 0) previous = left[i];
        }
        // A sine crosses zero twice per period: 440 Hz over 0.8 s gives about 704 crossings, and
        // 704 / 1.6 is 440. The divisor is the requested span, so the render has to reach `to`.
        return crossings / (2.0 * (to - from));
    }

    // First and last frame louder than `threshold`, in seconds.
    static std::pair<double, double> SoundingSpan(const std::vector<float>& left, float threshold = 0.05f) {
        // With nothing above the threshold, `first` keeps the render's length and `last` stays 0.
        // The cost test uses that, with a threshold of 0, to tell that each sample is exactly
        // zero.
        size_t first = left.size(), last = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            if (std::abs(left[i]) <= threshold) continue;
            first = std::min(first, i);
            last = i;
        }
        return {static_cast<double>(first) / kRate, static_cast<double>(last) / kRate};
    }

    // The quietest 5 ms window (its peak) over [from, to) seconds: a gap shows as a quiet window.
    static float QuietestWindow(const std::vector<float>& left, double from, double to) {
        // Five milliseconds hold more than a whole period of the tones measured here (320 Hz has
        // one of 3.125 ms), so the peak of a window stays near the full level wherever it starts,
        // and only a real dip lowers it.
        constexpr size_t kWindow = kRate / 200;
        float quietest = 1e9f;
        // Only windows that fit entirely before `to` are measured. If none fits, the result
        // remains 1e9.
        for (auto start = static_cast<size_t>(from * kRate);
             start + kWindow <= static_cast<size_t>(to * kRate); start += kWindow) {
            float peak = 0;
            for (size_t i = start; i < start + kWindow; ++i) peak = std::max(peak, std::abs(left[i]));
            quietest = std::min(quietest, peak);
        }
        return quietest;
    }
};

// Pitch scales both the tone and the speed, and a group factor of 1 / pitch undoes the tone alone.
// At pitch 1.25 with factor 0.8, 440 x 1.25 x 0.8 is 440 Hz again, yet the one-second clip still
// ends after 0.8 s.
TEST_F(AudioPitchShiftTest, AShiftedGroupKeepsTheToneWhilePitchChangesTheSpeed) {
    constexpr double kTone = 440, kLength = 1.0;
    struct Case {
        float pitch;
        bool shifted;  // the group at 1 / pitch
        double heard;  // expected frequency
    };
    const Case cases[] = {
        {0.8f, true, kTone},        {1.0f, true, kTone},        {1.25f, true, kTone},
        {1.5f, true, kTone},        {0.8f, false, 0.8 * kTone}, {1.25f, false, 1.25 * kTone},
        {1.5f, false, 1.5 * kTone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << (c.shifted ? " shifted" : " plain"));
        // The plain cases set 1.0 explicitly because the group keeps its factor from one case to
        // the next.
        Audio::SetGroupPitchShift("Voice", c.shifted ? 1.0f / c.pitch : 1.0f);
        AudioSource* source = MakeSource("Singer");
        source->SetOutputGroup("Voice");
        source->SetPitch(c.pitch);
        source->SetClip(Sine("tone", kTone, kLength));
        source->Play();
        const double lasts = kLength / c.pitch;
        // The extra 0.4 s leaves room for what the shifter still holds when the clip ends, and
        // lets the end of the sound show inside the render.
        const auto left = Render(lasts + 0.4);

        const auto [begins, ends] = SoundingSpan(left);
        EXPECT_NEAR(begins, 0.0, 0.02);
        EXPECT_NEAR(ends - begins, lasts, 0.03);
        // A tenth of a second is left out at both ends, so the onset and the tail don't disturb
        // the count.
        EXPECT_NEAR(ZeroCrossingFrequency(left, 0.1, lasts - 0.1), c.heard, c.heard * 0.03);
        EXPECT_FALSE(source->isPlaying());
        Destroy(source->gameObject());
        Runtime::StepFrames(1);
    }
    // The group's shifter outlives the single cases, so its count covers the whole loop. at()
    // throws if the entry is gone, even though the last cases set the factor back to 1.
    EXPECT_EQ(audio_detail::Mixer().shifters.at("Voice")->underruns(), 0);
}

// One voice plays throughout while the factor changes between renders. The parts are joined in
// order, so a dropout at a change would remain visible in the combined signal.
TEST_F(AudioPitchShiftTest, ChangingTheFactorWhileALoopPlaysLeavesNoGap) {
    AudioSource* source = MakeSource("Loop");
    source->SetOutputGroup("Voice");
    source->SetLoop(true);
    source->SetClip(Sine("loop", 400, 1.0));  // whole periods: the loop itself is seamless
    source->Play();
    std::vector<float> left;
    const float factors[] = {1.0f, 1.25f, 0.8f, 1.5f, 1.0f};
    constexpr double kEach = 0.4;
    for (float factor : factors) {
        Audio::SetGroupPitchShift("Voice", factor);
        const auto part = Render(kEach);
        left.insert(left.end(), part.begin(), part.end());
    }
    for (size_t i = 0; i < std::size(factors); ++i) {
        SCOPED_TRACE(::testing::Message() << "factor " << factors[i]);
        // Each factor owns 0.4 s, or 24 buffers; factor 0.8, third in the list, covers 0.8 s to
        // 1.2 s and should sound at 320 Hz.
        const double start = i * kEach;
        // The buffer after the change blends; from the next one on the new tone sounds.
        EXPECT_NEAR(ZeroCrossingFrequency(left, start + 2.0 / 60, start + kEach), 400.0 * factors[i],
                    400.0 * factors[i] * 0.03);
    }
    // The tone peaks at 0.5, so a floor of 0.3 allows some loss during a blend but not a silent
    // window. The first 10 ms are left out as onset.
    EXPECT_GT(QuietestWindow(left, 0.01, std::size(factors) * kEach), 0.3f);
    EXPECT_EQ(audio_detail::Mixer().shifters.at("Voice")->underruns(), 0);
    // The source plays at pitch 1 throughout, so its position counts rendered time only: 5 x 0.4 s
    // is two full passes of the one-second loop, whatever the factors were.
    EXPECT_NEAR(source->time(), std::fmod(std::size(factors) * kEach, 1.0), 1e-4);
}

// The scene is rendered once with no shift call at all, then again after several setups that leave
// the playing groups at factor 1. Comparing bits, not closeness, shows that such a group takes the
// same route through the mix and isn't merely shifted by nothing.
TEST_F(AudioPitchShiftTest, AtFactorOneTheMixIsBitForBitTheUnshiftedOne) {
    // A looping ramp at an odd pitch, a tone in another group and a one-shot outside any group.
    auto scene = [this] {
        std::vector<float> ramp(4801 * 2);
        // The pattern runs over the interleaved samples, so left and right differ and a channel
        // mix-up would show. Values stay between -0.2 and 0.288.
        for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i % 977) / 2000.0f - 0.2f;
        AudioSource* music = MakeSource("Music");
        music->SetOutputGroup("Music");
        // A pitch of 1.37 puts the read positions between clip frames, so the comparison covers
        // those as well as whole ones.
        music->SetPitch(1.37f);
        music->SetLoop(true);
        music->SetVolume(0.7f);
        music->SetClip(std::make_shared<AudioClip>("ramp", std::move(ramp)));
        music->Play();
        AudioSource* sfx = MakeSource("Sfx");
        sfx->SetOutputGroup("SFX");
        sfx->SetPitch(0.9f);
        sfx->SetClip(Sine("beep", 523.25, 0.3));
        sfx->Play();
        MakeSource("Tap")->PlayOneShot(Sine("tap", 880, 0.2, 0.3f));
    };
    scene();
    const auto reference = RenderStereo(0.6);
    // Reset removes the scene's objects and Shutdown forgets the group settings. Both are needed
    // for the next scene to begin from the state the reference had.
    Runtime::Reset();
    Audio::Shutdown();

    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"set to 1", [] { Audio::SetGroupPitchShift("Music", 1.0f); }},
        {"shifted, then back to 1 before playing",
         [] {
             Audio::SetGroupPitchShift("Music", 2.0f);
             Audio::SetGroupPitchShift("Music", 1.0f);
         }},
        {"a parameter set to 1",
         [] {
             Audio::ExposeGroupParameter("SFX", "sfxPitch");
             Audio::SetFloat("sfxPitch", 1.0f);
         }},
        {"another group shifted, with no voices", [] { Audio::SetGroupPitchShift("Ambience", 1.5f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The factor is in place before a voice starts, so no blend from an earlier factor can
        // enter the render.
        c.setUp();
        scene();
        const auto render = RenderStereo(0.6);
        // The size is asserted first because memcmp reads the same number of bytes from both
        // renders. Unlike a float comparison, it also tells 0.0 from -0.0.
        ASSERT_EQ(render.size(), reference.size());
        EXPECT_EQ(std::memcmp(render.data(), reference.data(), render.size() * sizeof(float)), 0);
        Runtime::Reset();
        Audio::Shutdown();
    }
}

TEST_F(AudioPitchShiftTest, AShiftedGroupCostsOnlyWhatItPlays) {
    Audio::SetGroupPitchShift("Idle", 0.8f);
    // Setting a factor other than 1 is enough for the shifter to exist, before a voice uses the
    // group. The reference is used to the end of the test, so the entry must not be removed in
    // between.
    const auto& idle = *audio_detail::Mixer().shifters.at("Idle");
    auto left = Render(0.2);
    EXPECT_EQ(idle.framesProcessed(), 0);
    EXPECT_EQ(SoundingSpan(left, 0.0f).first, left.size() / double(kRate));  // nothing at all

    // A voice comes and goes: the shifter lets its tail out, then stops working.
    AudioSource* source = MakeSource("Blip");
    source->SetOutputGroup("Idle");
    source->SetClip(Sine("blip", 300, 0.1));
    source->Play();
    // The blip takes 0.1 s, which leaves 0.4 s for the tail to run out and the shifter to stop.
    left = Render(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(idle.running());
    const int64_t processed = idle.framesProcessed();
    EXPECT_GT(processed, 0);
    left = Render(0.2);
    EXPECT_EQ(idle.framesProcessed(), processed);
    EXPECT_EQ(SoundingSpan(left, 0.0f).first, left.size() / double(kRate));

    // A steady loop is primed once, then each frame of output passes through once.
    source->SetLoop(true);
    source->Play();
    Render(0.2);
    const int64_t steady = idle.framesProcessed();
    Render(0.5);
    // The first 0.2 s absorb the extra frames used for priming. After that, 30 steps of kRate / 60
    // frames must add exactly kRate / 2, as the factor changes the tone and not the number of
    // frames consumed.
    EXPECT_EQ(idle.framesProcessed() - steady, kRate / 2);
}

// A parameter is another name for a group's factor: what SetFloat stores is what GroupPitchShift
// reports, with the same limits and refusals. Groups without a set factor read 1.
TEST_F(AudioPitchShiftTest, NamedParametersReachTheirGroupsPitchShift) {
    Audio::ExposeGroupParameter("Character1", "pitchBend1");
    Audio::ExposeGroupParameter("Character2", "pitchBend2");
    float value = -1;
    EXPECT_TRUE(Audio::GetFloat("pitchBend1", value));
    EXPECT_FLOAT_EQ(value, 1.0f);  // no shift until set

    EXPECT_TRUE(Audio::SetFloat("pitchBend1", 0.8f));
    EXPECT_TRUE(Audio::SetFloat("pitchBend2", 1.25f));
    EXPECT_TRUE(Audio::GetFloat("pitchBend1", value));
    EXPECT_FLOAT_EQ(value, 0.8f);
    EXPECT_FLOAT_EQ(Audio::GroupPitchShift("Character1"), 0.8f);
    EXPECT_FLOAT_EQ(Audio::GroupPitchShift("Character2"), 1.25f);
    EXPECT_FLOAT_EQ(Audio::GroupPitchShift("Character3"), 1.0f);

    struct Case {
        float set;
        float reads;
        bool accepted;
    };
    // Finite values are clamped to 0.25 to 4 and still count as accepted, so 10 reads back as 4.
    // Order matters: a refused value leaves the former one in place, so NAN and INFINITY read the
    // 1.5 set just before them.
    for (const Case& c : {Case{10.0f, 4.0f, true}, Case{0.1f, 0.25f, true}, Case{1.5f, 1.5f, true},
                          Case{NAN, 1.5f, false}, Case{INFINITY, 1.5f, false}}) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(Audio::SetFloat("pitchBend2", c.set), c.accepted);
        EXPECT_TRUE(Audio::GetFloat("pitchBend2", value));
        EXPECT_FLOAT_EQ(value, c.reads);
    }
    EXPECT_FLOAT_EQ(Audio::GroupPitchShift("Character1"), 0.8f);
    Audio::SetGroupPitchShift("Character1", NAN);
    EXPECT_FLOAT_EQ(Audio::GroupPitchShift("Character1"), 0.8f);
    EXPECT_EQ(LogsContaining("pitch shift must be a number"), 1);

    // A name nobody exposed: refused, and said once however often it is asked for.
    value = 7;
    EXPECT_FALSE(Audio::SetFloat("pitchBend9", 0.5f));
    EXPECT_FALSE(Audio::GetFloat("pitchBend9", value));
    EXPECT_FALSE(Audio::SetFloat("pitchBend9", 0.5f));
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_EQ(LogsContaining("pitchBend9"), 1);

    // Shutdown drops the exposed names, the factors and the memory of which unknown names were
    // reported, so the next request for pitchBend9 is logged a second time.
    Audio::Shutdown();
    EXPECT_FALSE(Audio::GetFloat("pitchBend1", value));
    EXPECT_FLOAT_EQ(Audio::GroupPitchShift("Character1"), 1.0f);
    EXPECT_FLOAT_EQ(Audio::GroupPitchShift("Character2"), 1.0f);
    EXPECT_FALSE(Audio::SetFloat("pitchBend9", 0.5f));
    EXPECT_EQ(LogsContaining("pitchBend9"), 2);  // forgotten with the rest
}

// The position depends on elapsed time and pitch only. It must come out the same whether the frame
// clock runs alone or the fill callback also pulls sound through the shifter.
TEST_F(AudioPitchShiftTest, ALoopsPositionFollowsItsPitchWhateverTheShift) {
    struct Case {
        float shift;
        bool mixed;  // the device callback runs beside the frame clock
    };
    for (const Case& c : {Case{1.0f, false}, Case{0.8f, false}, Case{0.8f, true}, Case{1.5f, true}}) {
        SCOPED_TRACE(::testing::Message() << "shift " << c.shift << (c.mixed ? " mixed" : ""));
        Audio::SetGroupPitchShift("Box", c.shift);
        AudioSource* source = MakeSource("Character");
        source->SetOutputGroup("Box");
        source->SetLoop(true);
        source->SetPitch(1.25f);
        source->SetClip(ClipOf("instrument", 2.0));
        source->Play();
        if (c.mixed)
            Render(2.0);
        else
            Runtime::StepFrames(120);
        EXPECT_NEAR(source->time(), 0.5f, 1e-4);  // 2 s x 1.25 = 2.5 s into a 2 s loop
        // The seek has to read back at once, with no step or buffer in between. Half a second at
        // pitch 1.25 then adds 0.625 s, giving 1.725 s, still short of the wrap at 2 s.
        source->SetTime(1.1f);
        EXPECT_FLOAT_EQ(source->time(), 1.1f);
        if (c.mixed)
            Render(0.5);
        else
            Runtime::StepFrames(30);
        EXPECT_NEAR(source->time(), std::fmod(1.1f + 0.5f * 1.25f, 2.0f), 1e-4);
        Destroy(source->gameObject());
        Runtime::StepFrames(1);
    }
}

TEST_F(AudioPitchShiftTest, TheRecordingListsEachVoicesGroupShift) {
    Audio::SetGroupPitchShift("Character1", 0.8f);
    AudioSource* shifted = MakeSource("Shifted");
    shifted->SetOutputGroup("Character1");
    shifted->SetPitch(1.25f);
    shifted->SetClip(ClipOf("a", 1.0));
    shifted->Play();
    AudioSource* plain = MakeSource("Plain");
    plain->SetOutputGroup("Character2");
    plain->SetClip(ClipOf("b", 1.0));
    plain->Play();
    MakeSource("NoGroup")->PlayOneShot(ClipOf("c", 1.0));

    auto shiftOf = [](const std::string& source) {
        for (const auto& voice : Audio::Recorded().voices)
            if (voice.source == source) return voice.groupShift;
        // No stored factor can equal -1, since factors are kept within 0.25 to 4, so a missing
        // voice fails the comparison.
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(shiftOf("Shifted"), 0.8f);
    EXPECT_FLOAT_EQ(shiftOf("Plain"), 1.0f);
    EXPECT_FLOAT_EQ(shiftOf("NoGroup"), 1.0f);

    Audio::SetGroupPitchShift("Character2", 1.5f);  // reaches voices already playing
    plain->SetOutputGroup("Character1");            // and follows a voice to its new group
    // An empty name takes the source out of its group, so its voice reads 1 even though Character1
    // still has 0.8.
    shifted->SetOutputGroup("");
    EXPECT_FLOAT_EQ(shiftOf("Plain"), 0.8f);
    EXPECT_FLOAT_EQ(shiftOf("Shifted"), 1.0f);
    // The first voice started is the one from Shifted. Its own pitch is listed separately and
    // isn't multiplied by the group's factor.
    EXPECT_FLOAT_EQ(Audio::Recorded().voices.front().pitch, 1.25f);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(AudioPitchShiftTest, AVoicePausedInAShiftedGroupResumesWhereItWas) {
    // The left channel tells where in the clip the mix reads: 0.45 a second.
    std::vector<float> ramp(2 * kRate * 2);
    // The integer division i / 2 gives both channels of a frame the same value. A sample is 0.45
    // times its time in seconds, so 0.225 means 0.5 s, and the two-second ramp stays below 0.9.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.45f * static_cast<float>(i / 2) / kRate;
    AudioSource* source = MakeSource("Character");
    source->SetOutputGroup("Box");
    source->SetLoop(true);
    source->SetClip(std::make_shared<AudioClip>("ramp", std::move(ramp)));
    Audio::SetGroupPitchShift("Box", 0.8f);
    source->Play();
    Render(0.5);
    source->Pause();
    const float pausedAt = source->time();
    Render(0.3);                             // the shifter lets out what it held and winds down
    Audio::SetGroupPitchShift("Box", 1.0f);  // the plain mix takes it back
    source->UnPause();
    const auto left = Render(1.0 / 60);
    // Dividing by 0.45 turns the sample back into a clip position. It is taken ten frames after
    // the resume, an offset the tolerance of 0.01 s has to cover.
    EXPECT_NEAR(left[10] / 0.45f, pausedAt, 0.01);
    EXPECT_NEAR(source->time(), pausedAt + 1.0f / 60, 1e-4);
}

}  // namespace
}  // namespace engine::testing
