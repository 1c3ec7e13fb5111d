#pragma once
// Internal to engine/audio: tuned instrument notes and melodies made in code.
//
// "note/TIMBRE/NAME" ("note/piano/C4", "note/flute/F#5", "note/bass/Eb2") is one note, equal
// temperament with A4 = 440 Hz, struck, plucked or blown as its timbre is; "note/TIMBRE/NAME/loop"
// is the same timbre held steady, a whole number of periods long, so it loops without a click.
// "melodies/NAME" plays data/audio/melodies/NAME.json: a tempo in beats per minute, a timbre and a
// list of notes of so many beats each ("rest" is silence).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine::audio_detail {

enum class Timbre { PIANO, GUITAR, BASS, FLUTE, HARP, SINE };

std::optional<Timbre> ParseTimbre(std::string_view name);
// "A4" -> 440, "C#4", "Db4", "B-1" ...; nullopt for anything else. Octaves -1 to 9.
std::optional<double> NoteFrequency(std::string_view name);

bool IsNoteId(const std::string& id);
// Null (and logged) for a note id whose timbre or note name is not one we know.
std::shared_ptr<AudioClip> MakeNoteTone(const std::string& id);

bool IsMelodyId(const std::string& id);
// The melody of `path` under the clip id `id`; null (and logged) when the file gives no note.
std::shared_ptr<AudioClip> LoadMelody(const std::string& path, const std::string& id);

}  // namespace engine::audio_detail
