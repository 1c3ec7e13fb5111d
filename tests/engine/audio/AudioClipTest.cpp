// Clips by id: WAV files from the data folder, or a distinct generated tone where there is none.
#include <cmath>
#include <fstream>
#include <numbers>
#include <set>

#include "AudioTestSupport.h"

namespace engine::testing {
namespace {

class AudioClipTest : public AudioTest {};

// Sign changes of the left channel over the clip: two per period.
double ZeroCrossingFrequency(const AudioClip& clip) {
    int crossings = 0;
    float previous = 0;
    for (int64_t frame = 0; frame < clip.frames(); ++frame) {
        const float value = clip.samples()[frame * 2];
        if (value != 0 && previous != 0 && (value > 0) != (previous > 0)) ++crossings;
        if (value != 0) previous = value;
    }
    return crossings / (2.0 * clip.length());
}

TEST_F(AudioClipTest, AMissingFileGivesAnAudibleToneWithItsOwnPitch) {
    std::vector<double> frequencies;
    for (const char* id : {"click", "coin", "win", "lose", "pop", "ui/button"}) {
        SCOPED_TRACE(id);
        auto clip = AudioClip::Load(id);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->generated());
        EXPECT_EQ(clip->id(), id);
        EXPECT_NEAR(clip->length(), 0.25f, 1e-3);
        float peak = 0;
        for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 1.0f);
        // Starts and ends quietly, so the blip does not click.
        EXPECT_LT(std::abs(clip->samples().front()), 0.01f);
        EXPECT_LT(std::abs(clip->samples().back()), 0.01f);

        const double measured = ZeroCrossingFrequency(*clip);
        EXPECT_GE(measured, 290.0);
        EXPECT_LE(measured, 1210.0);
        EXPECT_NEAR(measured, audio_detail::ToneFrequency(id), audio_detail::ToneFrequency(id) * 0.03);
        frequencies.push_back(audio_detail::ToneFrequency(id));
    }
    std::sort(frequencies.begin(), frequencies.end());
    for (size_t i = 1; i < frequencies.size(); ++i) EXPECT_GT(frequencies[i] - frequencies[i - 1], 5.0);
}

TEST_F(AudioClipTest, MusicIdsGetALongerLoopableMelody) {
    auto music = AudioClip::Load("music_lobby");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->generated());
    EXPECT_GE(music->length(), 2.0f);
    EXPECT_LE(music->length(), 8.0f);
    EXPECT_LT(std::abs(music->samples().front()), 0.01f);
    EXPECT_LT(std::abs(music->samples().back()), 0.01f);
    auto other = AudioClip::Load("music/game");
    EXPECT_GE(other->length(), 2.0f);
    EXPECT_NE(music->samples(), other->samples());
    EXPECT_LT(AudioClip::Load("musical_chair")->length(), 1.0f);  // only the prefix counts
}

TEST_F(AudioClipTest, ClipsAreLoadedOncePerId) {
    auto first = AudioClip::Load("coin");
    EXPECT_EQ(AudioClip::Load("coin"), first);
    EXPECT_NE(AudioClip::Load("gem"), first);
    EXPECT_EQ(AudioClip::Load(""), nullptr);
}

TEST_F(AudioClipTest, AWavFileLoadsConvertedToTheMixerFormat) {
    // Half a second of 440 Hz, mono, 22.05 kHz: both channel count and rate need converting.
    constexpr int kRate = 22050;
    std::vector<int16_t> samples(kRate / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * 440.0 * i / kRate));
    std::filesystem::create_directories(dataDir_ / "audio" / "sfx");
    WriteWav(dataDir_ / "audio" / "sfx" / "beep.wav", kRate, 1, samples);

    auto clip = AudioClip::Load("sfx/beep");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->generated());
    EXPECT_EQ(clip->id(), "sfx/beep");
    EXPECT_NEAR(clip->length(), 0.5f, 0.005f);
    float peak = 0;
    for (int64_t frame = 0; frame < clip->frames(); ++frame) {
        EXPECT_FLOAT_EQ(clip->samples()[frame * 2], clip->samples()[frame * 2 + 1]) << frame;
        peak = std::max(peak, std::abs(clip->samples()[frame * 2]));
    }
    EXPECT_NEAR(peak, 16000.0f / 32768.0f, 0.05f);
    EXPECT_NEAR(ZeroCrossingFrequency(*clip), 440.0, 10.0);
}

TEST_F(AudioClipTest, IdsThatWouldLeaveTheAudioFolderAreRefused) {
    // A real WAV one folder up: reachable only by an id that climbs out of audio/.
    WriteWav(dataDir_ / "outside.wav", 22050, 1, std::vector<int16_t>(2205, 1000));
    for (const char* id : {"../outside", "sfx/../../outside", "/etc/passwd", "../../../../tmp/x"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(AudioClip::Load(id), nullptr);
    }
    auto inside = AudioClip::Load("sfx/./beep");  // a harmless path stays a tone
    ASSERT_TRUE(inside);
    EXPECT_TRUE(inside->generated());
}

TEST_F(AudioClipTest, AnUnreadableFileFallsBackToTheTone) {
    std::ofstream(dataDir_ / "audio" / "broken.wav") << "not a wave file";
    auto clip = AudioClip::Load("broken");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->generated());
    EXPECT_GT(clip->length(), 0.0f);
}

TEST_F(AudioClipTest, ANewDataFolderDropsCachedClips) {
    auto tone = AudioClip::Load("door");
    EXPECT_TRUE(tone->generated());
    WriteWav(dataDir_ / "audio" / "door.wav", 48000, 2, std::vector<int16_t>(4800 * 2, 1000));
    EXPECT_TRUE(AudioClip::Load("door")->generated());  // still cached
    Audio::SetDataDirectory(dataDir_.string());
    auto file = AudioClip::Load("door");
    EXPECT_FALSE(file->generated());
    EXPECT_NEAR(file->length(), 0.1f, 1e-4);
}

TEST_F(AudioClipTest, SamplesBetweenFramesAreInterpolated) {
    // Left channel ramps 1, 2, 3, 4; right is its negative.
    AudioClip clip("ramp", {1, -1, 2, -2, 3, -3, 4, -4});
    EXPECT_FLOAT_EQ(clip.SampleAt(1.5, 0, false), 2.5f);
    EXPECT_FLOAT_EQ(clip.SampleAt(1.25, 1, false), -2.25f);
    EXPECT_FLOAT_EQ(clip.SampleAt(3.5, 0, false), 2.0f);  // towards silence past the end
    EXPECT_FLOAT_EQ(clip.SampleAt(3.5, 0, true), 2.5f);   // towards the start when looping
    EXPECT_FLOAT_EQ(clip.SampleAt(4.0, 0, false), 0.0f);
    EXPECT_FLOAT_EQ(clip.SampleAt(5.0, 0, true), 2.0f);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(AudioClipTest, AnIdCanAskForALoopOfAnExactLength) {
    struct Case {
        const char* id;
        int64_t frames;  // 0: not a length, the usual blip
    };
    for (const Case& c :
         {Case{"musicbox/drum@2.5s", 120000}, Case{"bass@0.7333s", 35198}, Case{"x@1s", 48000},
          Case{"hat@0.01s", 480}, Case{"a@s", 0}, Case{"a@-1s", 0}, Case{"a@0s", 0}, Case{"a@1e9s", 0},
          Case{"a@2.5", 0}, Case{"@2s", 0}, Case{"a@2.5.1s", 0}}) {
        SCOPED_TRACE(c.id);
        auto clip = AudioClip::Load(c.id);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->generated());
        if (c.frames == 0) {
            EXPECT_NEAR(clip->length(), 0.25f, 1e-3);
            continue;
        }
        EXPECT_EQ(clip->frames(), c.frames);
        // Seamless: the loop starts and ends in silence, with beats in between.
        const auto& samples = clip->samples();
        EXPECT_LT(std::abs(samples.front()), 1e-3f);
        EXPECT_LT(std::abs(samples.back()), 1e-3f);
        float peak = 0;
        for (float s : samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.2f);
    }
    // The name sets the tone, as for any stand-in: two instruments of one length still differ.
    EXPECT_NE(AudioClip::Load("kick@2s")->samples(), AudioClip::Load("snare@2s")->samples());
}

TEST_F(AudioClipTest, AWavFileWinsOverALoopLength) {
    WriteWav(dataDir_ / "audio" / "drum@2s.wav", 48000, 2, std::vector<int16_t>(4800 * 2, 1000));
    auto clip = AudioClip::Load("drum@2s");
    EXPECT_FALSE(clip->generated());
    EXPECT_NEAR(clip->length(), 0.1f, 1e-4);
}

}  // namespace
}  // namespace engine::testing
