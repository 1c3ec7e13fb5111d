// Tuned instrument notes ("note/TIMBRE/NAME"), their held loops, and melodies from data files.
#include <cmath>
#include <fstream>
#include <numbers>

#include "AudioTestSupport.h"

namespace engine::testing {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
const char* const kTimbres[] = {"piano", "guitar", "bass", "flute", "harp", "sine"};

class NoteToneTest : public LoggedAudioTest {
protected:
    static std::vector<double> Left(const AudioClip& clip) {
        std::vector<double> left(static_cast<size_t>(clip.frames()));
        for (size_t i = 0; i < left.size(); ++i) left[i] = clip.samples()[i * 2];
        return left;
    }

    // From the first to the last upward zero crossing in [from, to) seconds, each placed between
    // its two samples: periods over the time they take.
    static double Pitch(const std::vector<double>& left, double from, double to) {
        const auto first = static_cast<size_t>(from * kRate);
        const auto last = std::min(left.size(), static_cast<size_t>(to * kRate));
        double firstCrossing = -1, lastCrossing = -1;
        int crossings = 0;
        for (size_t i = first + 1; i < last; ++i) {
            if (!(left[i - 1] < 0 && left[i] >= 0)) continue;
            const double at = static_cast<double>(i - 1) + left[i - 1] / (left[i - 1] - left[i]);
            if (firstCrossing < 0) firstCrossing = at;
            lastCrossing = at;
            ++crossings;
        }
        if (crossings < 2) return 0;
        return (crossings - 1) * kRate / (lastCrossing - firstCrossing);
    }

    // Amplitudes of harmonics 1..8 of `frequency` over the whole clip, scaled to unit length.
    static std::vector<double> Spectrum(const std::vector<double>& left, double frequency) {
        std::vector<double> harmonics;
        double norm = 0;
        for (int k = 1; k <= 8; ++k) {
            double re = 0, im = 0;
            for (size_t i = 0; i < left.size(); ++i) {
                const double phase = 2 * std::numbers::pi * k * frequency * static_cast<double>(i) / kRate;
                re += left[i] * std::cos(phase);
                im += left[i] * std::sin(phase);
            }
            harmonics.push_back(std::hypot(re, im));
            norm += harmonics.back() * harmonics.back();
        }
        for (double& h : harmonics) h /= std::sqrt(norm);
        return harmonics;
    }

    static double Distance(const std::vector<double>& a, const std::vector<double>& b) {
        double sum = 0;
        for (size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
        return std::sqrt(sum);
    }

    // Peak level of the 5 ms window starting at `seconds`.
    static double LevelAt(const std::vector<double>& left, double seconds) {
        double peak = 0;
        const auto start = static_cast<size_t>(seconds * kRate);
        for (size_t i = start; i < start + static_cast<size_t>(kRate / 200) && i < left.size(); ++i)
            peak = std::max(peak, std::abs(left[i]));
        return peak;
    }

    // The first moment after `from` louder than `level`, in seconds.
    static double FirstLouder(const std::vector<double>& left, double from, double level) {
        for (auto i = static_cast<size_t>(from * kRate); i < left.size(); ++i)
            if (std::abs(left[i]) > level) return static_cast<double>(i) / kRate;
        return -1;
    }

    void WriteMelody(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(dataDir_ / "audio" / "melodies");
        std::ofstream(dataDir_ / "audio" / "melodies" / (name + ".json")) << json;
    }
};

TEST_F(NoteToneTest, NotesAreInTuneInEveryTimbre) {
    struct Case {
        const char* name;
        double hertz;  // equal temperament from A4 = 440
    };
    const Case notes[] = {{"A4", 440.0},     {"A3", 220.0},     {"A5", 880.0},     {"C4", 261.6256},
                          {"C#4", 277.1826}, {"Db4", 277.1826}, {"F#3", 184.9972}, {"Bb2", 116.5409},
                          {"E2", 82.4069},   {"G6", 1567.9817}};
    for (const char* timbre : kTimbres) {
        for (const Case& note : notes) {
            for (const bool loop : {false, true}) {
                const std::string id =
                    std::string("note/") + timbre + "/" + note.name + (loop ? "/loop" : "");
                SCOPED_TRACE(id);
                auto clip = AudioClip::Load(id);
                ASSERT_TRUE(clip);
                EXPECT_TRUE(clip->generated());
                const auto left = Left(*clip);
                const double pitch = Pitch(left, 0.05, std::min(1.0, clip->length() - 0.2));
                // Within a cent, and A4 well within 1 Hz.
                EXPECT_NEAR(pitch, note.hertz, note.hertz * 0.0006);
            }
        }
    }
    // Octaves double.
    for (const char* timbre : kTimbres) {
        SCOPED_TRACE(timbre);
        const std::string base = std::string("note/") + timbre + "/";
        const double a3 = Pitch(Left(*AudioClip::Load(base + "A3")), 0.05, 0.8);
        const double a4 = Pitch(Left(*AudioClip::Load(base + "A4")), 0.05, 0.8);
        const double a5 = Pitch(Left(*AudioClip::Load(base + "A5")), 0.05, 0.8);
        EXPECT_NEAR(a4 / a3, 2.0, 0.002);
        EXPECT_NEAR(a5 / a4, 2.0, 0.002);
    }
}

TEST_F(NoteToneTest, NoteNamesAndTimbresThatDoNotExistFallBackToABlip) {
    for (const char* id :
         {"note/kazoo/C4", "note/piano/H4", "note/piano/C10", "note/piano/C", "note/piano/C#",
          "note/piano/C4/hold", "note/piano", "note/piano/c4", "note/piano/C4/loop/x"}) {
        SCOPED_TRACE(id);
        logs.clear();
        auto clip = AudioClip::Load(id);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), 0.25f, 1e-3);  // the ordinary stand-in
        EXPECT_EQ(LogsContaining("is not a note"), 1);
    }
}

TEST_F(NoteToneTest, TheFiveInstrumentsSoundApart) {
    // Held loops: steady spectra, measured on the same note.
    std::vector<std::vector<double>> spectra;
    for (const char* timbre : kTimbres)
        spectra.push_back(
            Spectrum(Left(*AudioClip::Load(std::string("note/") + timbre + "/A3/loop")), 220.0));
    for (size_t a = 0; a < spectra.size(); ++a)
        for (size_t b = a + 1; b < spectra.size(); ++b) {
            SCOPED_TRACE(::testing::Message() << kTimbres[a] << " vs " << kTimbres[b]);
            EXPECT_GT(Distance(spectra[a], spectra[b]), 0.15);
        }
    // And they start and fade as their instruments do: plucks and strikes at once, the flute slowly;
    // struck and plucked notes die away, the flute and the sine hold.
    struct Case {
        const char* timbre;
        bool quickStart;
        bool fades;
    };
    for (const Case& c : {Case{"piano", true, true}, Case{"guitar", true, true}, Case{"bass", true, true},
                          Case{"flute", false, false}, Case{"harp", true, true}, Case{"sine", true, false}}) {
        SCOPED_TRACE(c.timbre);
        const auto left = Left(*AudioClip::Load(std::string("note/") + c.timbre + "/A4"));
        const double early = LevelAt(left, 0.01), full = LevelAt(left, 0.1), late = LevelAt(left, 0.8);
        EXPECT_EQ(early > 0.6 * full, c.quickStart) << early << " of " << full;
        EXPECT_EQ(late < 0.5 * full, c.fades) << late << " of " << full;
    }
}

TEST_F(NoteToneTest, HeldLoopsAreWholePeriodsWithoutAJumpAtTheSeam) {
    for (const char* timbre : kTimbres) {
        for (const char* note : {"A4", "C4", "F#2", "B5"}) {
            const std::string id = std::string("note/") + timbre + "/" + note + "/loop";
            SCOPED_TRACE(id);
            auto clip = AudioClip::Load(id);
            const auto left = Left(*clip);
            EXPECT_NEAR(clip->length(), 1.0, 0.02);
            // The step from the last sample back to the first is no bigger than any step inside.
            double largest = 0;
            for (size_t i = 1; i < left.size(); ++i)
                largest = std::max(largest, std::abs(left[i] - left[i - 1]));
            EXPECT_LE(std::abs(left.front() - left.back()), largest * 1.01);
            // The loop's level holds to its end (no fade to hide a seam).
            EXPECT_GT(LevelAt(left, clip->length() - 0.01), 0.9 * LevelAt(left, 0.5));
            // Played looping across the seam, the pitch runs on unbroken.
            std::vector<double> twice(left);
            twice.insert(twice.end(), left.begin(), left.end());
            const double across = Pitch(twice, clip->length() - 0.3, clip->length() + 0.3);
            EXPECT_NEAR(across, Pitch(left, 0.1, 0.9), across * 0.0005);
        }
    }
}

TEST_F(NoteToneTest, AMelodyPlaysItsNotesOnTheBeats) {
    // 120 beats a minute: half a second a beat.
    WriteMelody("scale", R"({"tempo": 120, "timbre": "sine", "notes": [
        {"note": "C4", "beats": 1}, {"note": "rest", "beats": 1}, {"note": "E4", "beats": 0.5},
        {"note": "G4", "beats": 0.5}, {"note": "C5", "beats": 1}]})");
    auto clip = AudioClip::Load("melodies/scale");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->generated());
    EXPECT_EQ(clip->frames(), 2 * AudioClip::kSampleRate);  // four beats exactly
    const auto left = Left(*clip);
    struct Note {
        double start, end, hertz;
    };
    for (const Note& note :
         {Note{0.0, 0.5, 261.63}, Note{1.0, 1.25, 329.63}, Note{1.25, 1.5, 392.0}, Note{1.5, 2.0, 523.25}}) {
        SCOPED_TRACE(note.start);
        if (note.start > 0) {
            EXPECT_LT(LevelAt(left, note.start - 0.005), 0.1);  // quiet before the beat
        }
        EXPECT_NEAR(FirstLouder(left, std::max(0.0, note.start - 0.01), 0.1), note.start + 0.001, 0.002);
        EXPECT_GT(LevelAt(left, note.start + 0.01), 0.4);  // and full within 10 ms
        EXPECT_NEAR(Pitch(left, note.start + 0.01, note.end - 0.06), note.hertz, note.hertz * 0.002);
        EXPECT_LT(LevelAt(left, note.end - 0.005), 0.1);  // and fades out before the next one
    }
    EXPECT_LT(LevelAt(left, 0.7), 1e-6);  // the rest is silent
}

TEST_F(NoteToneTest, AMelodysBadFieldsAreReportedAndTheRestPlays) {
    WriteMelody("broken", R"({"tempo": -3, "timbre": "kazoo", "notes": [
        {"note": "C4", "beats": 1}, {"note": "Q9", "beats": 1}, {"note": "E4", "beats": 0},
        {"note": "G4", "beats": 1}]})");
    auto clip = AudioClip::Load("melodies/broken");
    ASSERT_TRUE(clip);
    // At 120 beats a minute, piano; the bad name keeps its beat as a rest, the beatless note is out.
    EXPECT_EQ(clip->frames(), 3 * AudioClip::kSampleRate / 2);
    for (const char* field : {"tempo", "timbre", "notes[1]", "notes[2]"}) {
        SCOPED_TRACE(field);
        int found = 0;
        for (const auto& line : logs)
            found += line.find("broken.json") != std::string::npos && line.find(field) != std::string::npos;
        EXPECT_GE(found, 1);
    }
    const auto left = Left(*clip);
    EXPECT_LT(LevelAt(left, 0.75), 1e-6);
    EXPECT_NEAR(Pitch(left, 1.02, 1.3), 392.0, 1.0);

    WriteMelody("empty", R"({"tempo": 100, "timbre": "harp", "notes": []})");
    WriteMelody("garbled", R"({"tempo": 100, "notes": [)");
    for (const char* id : {"melodies/empty", "melodies/garbled", "melodies/missing"}) {
        SCOPED_TRACE(id);
        auto fallback = AudioClip::Load(id);
        ASSERT_TRUE(fallback);
        EXPECT_NEAR(fallback->length(), 0.25f, 1e-3);
    }
}

TEST_F(NoteToneTest, AWavFileOfTheSameIdWins) {
    std::filesystem::create_directories(dataDir_ / "audio" / "note" / "piano");
    WriteWav(dataDir_ / "audio" / "note" / "piano" / "C4.wav", 48000, 2,
             std::vector<int16_t>(4800 * 2, 1000));
    std::filesystem::create_directories(dataDir_ / "audio" / "melodies");
    WriteWav(dataDir_ / "audio" / "melodies" / "song.wav", 48000, 2, std::vector<int16_t>(9600 * 2, 1000));
    WriteMelody("song", R"({"tempo": 60, "timbre": "flute", "notes": [{"note": "C4", "beats": 4}]})");
    for (const char* id : {"note/piano/C4", "melodies/song"}) {
        SCOPED_TRACE(id);
        auto clip = AudioClip::Load(id);
        EXPECT_FALSE(clip->generated());
    }
    EXPECT_NEAR(AudioClip::Load("note/piano/C4")->length(), 0.1f, 1e-4);
    EXPECT_TRUE(AudioClip::Load("note/piano/D4")->generated());
}

}  // namespace
}  // namespace engine::testing
