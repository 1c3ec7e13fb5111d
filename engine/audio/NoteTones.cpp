#include "engine/audio/NoteTones.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <vector>

#include "engine/data/DataAssets.h"
#include "engine/util/Log.h"

namespace engine::audio_detail {

namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kHighestHarmonic = 18000;  // Hz: nothing near the Nyquist frequency
constexpr double kLoopSeconds = 1.0;        // about this long, in whole periods
constexpr float kLevel = 0.5f;              // peak of a note
constexpr double kMaxMelodySeconds = 600;

// A timbre is its harmonics (amplitudes of sin(k x), all with two zero crossings a period, so the
// pitch reads the same on any of them) and how it starts and fades.
struct Voicing {
    std::vector<double> harmonics;
    double attack;          // seconds
    double decay;           // time constant of the fade, seconds; 0: held
    double brightnessFade;  // each harmonic above the first fades this much faster
    double length;          // of a single note, seconds
    double release;         // seconds
};

const Voicing& VoicingOf(Timbre timbre) {
    static const Voicing piano{
        {1, 1 / 2., 1 / 3., 1 / 4., 1 / 5., 1 / 6., 1 / 7., 1 / 8.}, 0.003, 0.6, 0.3, 1.5, 0.05};
    // Plucked a fifth of the way along the string.
    static const Voicing guitar = [] {
        Voicing v{{}, 0.002, 0.45, 0.5, 1.2, 0.05};
        const double pluck = 0.2;
        for (int k = 1; k <= 10; ++k)
            v.harmonics.push_back(std::sin(k * std::numbers::pi * pluck) /
                                  (k * k * std::sin(std::numbers::pi * pluck)));
        return v;
    }();
    static const Voicing bass{{1, 0.7, 0.3, 0.1}, 0.005, 0.8, 0.2, 1.2, 0.06};
    static const Voicing flute{{1, 0, 0.45, 0, 0.15}, 0.08, 0, 0, 1.0, 0.12};
    // Plucked in the middle: odd harmonics only, and a long ring.
    static const Voicing harp = [] {
        Voicing v{{}, 0.002, 0.8, 0.15, 2.0, 0.08};
        for (int k = 1; k <= 9; ++k)
            v.harmonics.push_back(k % 2 == 0 ? 0.0 : ((k / 2) % 2 == 0 ? 1.0 : -1.0) / std::pow(k, 1.5));
        return v;
    }();
    static const Voicing sine{{1}, 0.005, 0, 0, 1.0, 0.05};
    switch (timbre) {
        case Timbre::PIANO:
            return piano;
        case Timbre::GUITAR:
            return guitar;
        case Timbre::BASS:
            return bass;
        case Timbre::FLUTE:
            return flute;
        case Timbre::HARP:
            return harp;
        case Timbre::SINE:
            break;
    }
    return sine;
}

double PeakBound(const Voicing& voicing) {
    double sum = 0;
    for (double a : voicing.harmonics) sum += std::abs(a);
    return sum;
}

// Adds a note of `hold` seconds at `firstFrame`: the timbre's attack and fade, and a release that
// ends exactly at the end of the hold. `steady` holds every harmonic at its level (loops).
void AddVoiced(std::vector<float>& stereo, int64_t firstFrame, int64_t frames, double frequency,
               const Voicing& voicing, bool steady) {
    const double scale = kLevel / PeakBound(voicing);
    const double hold = static_cast<double>(frames) / kRate;
    const double release = std::min(voicing.release, hold / 4);
    const auto total = static_cast<int64_t>(stereo.size() / 2);
    for (size_t h = 0; h < voicing.harmonics.size(); ++h) {
        const double k = static_cast<double>(h + 1);
        const double amplitude = voicing.harmonics[h] * scale;
        if (amplitude == 0 || k * frequency > kHighestHarmonic) continue;
        const double step = 2 * std::numbers::pi * k * frequency / kRate;
        const double fade = voicing.decay > 0 ? voicing.decay / (1 + voicing.brightnessFade * (k - 1)) : 0;
        for (int64_t i = 0; i < frames && firstFrame + i < total; ++i) {
            const double t = static_cast<double>(i) / kRate;
            double envelope = 1;
            if (!steady) {
                if (t < voicing.attack) envelope = t / voicing.attack;
                if (fade > 0) envelope *= std::exp(-t / fade);
                if (t > hold - release) envelope *= std::max(0.0, (hold - t) / release);
            }
            const auto value =
                static_cast<float>(amplitude * envelope * std::sin(step * static_cast<double>(i)));
            stereo[(firstFrame + i) * 2] += value;
            stereo[(firstFrame + i) * 2 + 1] += value;
        }
    }
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::optional<Timbre> ParseTimbre(std::string_view name) {
    static constexpr std::pair<std::string_view, Timbre> kNames[] = {
        {"piano", Timbre::PIANO}, {"guitar", Timbre::GUITAR}, {"bass", Timbre::BASS},
        {"flute", Timbre::FLUTE}, {"harp", Timbre::HARP},     {"sine", Timbre::SINE},
    };
    for (const auto& [text, timbre] : kNames)
        if (text == name) return timbre;
    return std::nullopt;
}

std::optional<double> NoteFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    std::string_view octaveText = name.substr(at);
    const bool negative = octaveText.starts_with('-');
    if (negative) octaveText.remove_prefix(1);
    if (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9') return std::nullopt;
    const int octave = (octaveText[0] - '0') * (negative ? -1 : 1);
    if (octave < -1) return std::nullopt;
    const int midi = (octave + 1) * 12 + semitone;  // A4 is 69
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool IsNoteId(const std::string& id) {
    return id.starts_with("note/");
}

std::shared_ptr<AudioClip> MakeNoteTone(const std::string& id) {
    const auto parts = Split(id, '/');
    const bool loop = parts.size() == 4 && parts[3] == "loop";
    const auto timbre = parts.size() >= 3 ? ParseTimbre(parts[1]) : std::nullopt;
    const auto frequency = parts.size() >= 3 ? NoteFrequency(parts[2]) : std::nullopt;
    if ((parts.size() != 3 && !loop) || !timbre || !frequency) {
        Log::Error(
            "audio: \"{}\" is not a note (note/TIMBRE/NAME[/loop]: piano, guitar, bass, flute, harp or "
            "sine; a name such as C4, F#3 or Bb5)",
            id);
        return nullptr;
    }
    // Copied into the maker: it may run on the tone thread while statics are torn down at exit.
    const Voicing voicing = VoicingOf(*timbre);
    if (loop) {
        // Whole periods of a tone tuned by a hair so they fit whole frames: the seam is a period's end.
        const double periods = std::max(1.0, std::round(*frequency * kLoopSeconds));
        const auto frames = static_cast<int64_t>(std::llround(periods * kRate / *frequency));
        const double fitted = periods * kRate / static_cast<double>(frames);
        return std::make_shared<AudioClip>(
            id, frames,
            [frames, fitted, voicing] {
                std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
                AddVoiced(stereo, 0, frames, fitted, voicing, true);
                return stereo;
            },
            true);
    }
    const auto frames = static_cast<int64_t>(std::llround(voicing.length * kRate));
    return std::make_shared<AudioClip>(
        id, frames,
        [frames, f = *frequency, voicing] {
            std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
            AddVoiced(stereo, 0, frames, f, voicing, false);
            return stereo;
        },
        true);
}

bool IsMelodyId(const std::string& id) {
    return id.starts_with("melodies/");
}

std::shared_ptr<AudioClip> LoadMelody(const std::string& path, const std::string& id) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const auto json = file ? ParseJson(text.str(), path) : std::nullopt;
    if (!json) return nullptr;
    JsonReader reader(*json, path);
    float tempo = reader.Float("tempo", 120.0f);
    if (!(tempo > 0)) {
        reader.Report(fmt::format("tempo must be above 0 beats a minute (got {}); playing at 120", tempo));
        tempo = 120.0f;
    }
    const auto timbre = reader.Enum<Timbre>("timbre", ParseTimbre).value_or(Timbre::PIANO);
    struct Note {
        double start = 0, beats = 0;  // in beats
        std::optional<double> frequency;
    };
    std::vector<Note> notes;
    double beat = 0;
    if (const nlohmann::json* list = reader.Array("notes")) {
        for (size_t i = 0; i < list->size(); ++i) {
            JsonReader entry = reader.Nested((*list)[i], fmt::format("notes[{}]", i));
            const float beats = entry.Float("beats", 0.0f);
            if (!(beats > 0)) {
                entry.Report("field 'beats' must be above 0; the note is left out");
                continue;
            }
            const std::string name = entry.String("note", "");
            Note note{beat, beats, std::nullopt};
            if (name != "rest") {
                note.frequency = NoteFrequency(name);
                // A bad name keeps its beats as a rest, so the notes after it stay on their beats.
                if (!note.frequency)
                    entry.Report(
                        fmt::format("field 'note' \"{}\" is not a note name; played as a rest", name));
            }
            notes.push_back(note);
            beat += beats;
        }
    }
    const double secondsPerBeat = 60.0 / tempo;
    if (beat <= 0 || beat * secondsPerBeat > kMaxMelodySeconds) {
        Log::Error("audio: {} has no notes to play (or lasts over {} s)", path, kMaxMelodySeconds);
        return nullptr;
    }
    const auto frameAt = [secondsPerBeat](double beats) {
        return static_cast<int64_t>(std::llround(beats * secondsPerBeat * kRate));
    };
    const int64_t frames = frameAt(beat);
    return std::make_shared<AudioClip>(
        id, frames,
        [frames, notes = std::move(notes), frameAt, voicing = VoicingOf(timbre)] {
            std::vector<float> stereo(static_cast<size_t>(frames) * 2, 0.0f);
            for (const Note& note : notes) {
                if (!note.frequency) continue;
                const int64_t first = frameAt(note.start);
                AddVoiced(stereo, first, frameAt(note.start + note.beats) - first, *note.frequency, voicing,
                          false);
            }
            return stereo;
        },
        true);
}

}  // namespace engine::audio_detail
