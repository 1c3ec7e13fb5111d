#pragma once
// The stick bridge's note player: five instruments, each an authored list of note clips
// (data/games/stick_bridge/instrument_notes.json, the engine's "note/TIMBRE/NAME" tones), played one
// note at a time on the shared effect source. One Line holds one too, so that its stroke sounds as a
// scale on a drawn instrument.
#include <string>
#include <vector>

#include "core/player_data/ItemTypes.h"
#include "core/sound/SoundData.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

inline constexpr int kTypeInstrumentCount = 5;  // TypeInstrument's members, PIANO to HARP

class SBridge_SoundController : public engine::Behaviour {
public:
    static inline const std::string kNotesFile = "games/stick_bridge/instrument_notes.json";

    engine::Ref<SoundManager> soundManager;
    bool isEnabled = true;  // gates only the button sound
    std::vector<AudioClipRef> arrPianoNote, arrGuitarNote, arrBassNote, arrFluteNote, arrHarpNote;
    TypeInstrument currentInstrument = TypeInstrument::PIANO;
    engine::Event<TypeInstrument> OnChangeInstrument;

    TypeInstrument CurrentInstrument() const { return currentInstrument; }
    // Fills the five lists from the authored file: each instrument's note names as clips in its timbre.
    // A missing list or a name that is no note is reported with the file and left out.
    void LoadNotes(const std::string& file = kNotesFile);

    // Takes the shared sound player and sets this game's effect volume; destroyed, gives it back.
    void Start() override;
    void OnDestroy() override;

    void SetInstrument(TypeInstrument typeInstrument);
    // Note `index` of that instrument once; dir 1 counts from the lowest note, any other dir from the
    // highest. An index outside the list plays nothing (logged); an unknown instrument plays nothing.
    void PlayNote(TypeInstrument typeInstrument, int index, int dir);
    // The wrapping variant on the current instrument: an index outside the list is first set back to 0.
    void PlayNote(int& index, int dir);
    void PlaySoundButton();

    const std::vector<AudioClipRef>* Notes(TypeInstrument typeInstrument) const;
    std::vector<AudioClipRef>* Notes(TypeInstrument typeInstrument);
};
