/*
 * Loads note clips for five instruments and plays them through the shared SoundManager. LoadNotes
 * fills one list per instrument, Notes maps an instrument to its list, and both PlayNote forms
 * look clips up there. Start fetches the sound manager, so notes played before it are silent
 * unless soundManager was set otherwise.
 */
#include "games/voice/stick_bridge/SBridge_SoundController.h"

#include <array>

#include "core/player_data/PlayerDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/data/DataAssets.h"
#include "engine/data/JsonReader.h"
#include "engine/util/Log.h"

namespace {

// The timbre each instrument's notes are made in, in TypeInstrument order; the authored lists are keyed
// by the member names.
constexpr std::array<const char*, kTypeInstrumentCount> kTimbres{"piano", "guitar", "bass", "flute", "harp"};

// Without a player data manager, sound counts as on.
bool SoundOn() {
    PlayerDataManager* data = PlayerDataManager::Instance.get();
    return !data || data->GetSoundSetting();
}

}  // namespace

// An unreadable file returns before any list is cleared, so notes loaded earlier remain. Otherwise
// each list is rebuilt from empty, and a second load doesn't double the notes.
void SBridge_SoundController::LoadNotes(const std::string& file) {
    const std::optional<nlohmann::json> json = engine::LoadJson(file);
    if (!json) {
        engine::Log::Warn("{}: no note lists; the instruments stay silent", file);
        return;
    }
    engine::JsonReader reader(*json, file);
    for (int i = 0; i < kTypeInstrumentCount; ++i) {
        const auto instrument = static_cast<TypeInstrument>(i);
        // The dereference relies on Notes knowing each value from 0 to kTypeInstrumentCount - 1; a
        // new instrument needs a case there, a timbre and a higher count.
        std::vector<AudioClipRef>& notes = *Notes(instrument);
        notes.clear();
        for (const std::string& name : reader.Texts(ToString(instrument))) {
            if (name.empty()) continue;
            AudioClipRef clip = engine::AudioClip::Load(std::string("note/") + kTimbres[i] + "/" + name);
            if (clip) {
                notes.push_back(std::move(clip));
            } else {
                // A rejected name leaves no gap: the later notes move down one index.
                reader.Report(ToString(instrument) + ": \"" + name + "\" is no note; left out");
            }
        }
    }
}

void SBridge_SoundController::Start() {
    soundManager = SoundManager::Instance();
    if (soundManager) soundManager->SetUpChickenSound(SoundOn());
}

void SBridge_SoundController::OnDestroy() {
    if (soundManager) soundManager->SettingFxSound(SoundOn());
}

// The new instrument is stored before the event fires, so listeners already read it from
// CurrentInstrument(). The event fires even if the instrument is unchanged.
void SBridge_SoundController::SetInstrument(TypeInstrument typeInstrument) {
    currentInstrument = typeInstrument;
    OnChangeInstrument.Invoke(typeInstrument);
}

const std::vector<AudioClipRef>* SBridge_SoundController::Notes(TypeInstrument typeInstrument) const {
    switch (typeInstrument) {
        case TypeInstrument::PIANO:
            return &arrPianoNote;
        case TypeInstrument::GUITAR:
            return &arrGuitarNote;
        case TypeInstrument::BASS:
            return &arrBassNote;
        case TypeInstrument::FLUTE:
            return &arrFluteNote;
        case TypeInstrument::HARP:
            return &arrHarpNote;
    }
    return nullptr;
}

std::vector<AudioClipRef>* SBridge_SoundController::Notes(TypeInstrument typeInstrument) {
    // The const_cast is sound because this overload runs only on a non-const object, whose lists
    // are therefore writable.
    return const_cast<std::vector<AudioClipRef>*>(std::as_const(*this).Notes(typeInstrument));
}

void SBridge_SoundController::PlayNote(TypeInstrument typeInstrument, int index, int dir) {
    const std::vector<AudioClipRef>* clips = Notes(typeInstrument);
    if (!clips) return;
    const int count = static_cast<int>(clips->size());
    if (index < 0 || index >= count) {
        engine::Log::Warn("--- THIS SOUND IS OUTSIDE OF ARRAYS ---");
        return;
    }
    // With 8 clips and index 2, dir 1 plays clip 2 and any other dir plays clip 8 - 1 - 2 = 5. The
    // range check above keeps both results inside the list.
    const AudioClipRef& clip = (*clips)[dir == 1 ? index : count - 1 - index];
    if (soundManager && clip) soundManager->PlayFxSound(clip);
}

// The index is a reference, so the caller sees the reset to 0; it isn't advanced here. With an
// empty list it becomes 0 and the call below logs and plays nothing.
void SBridge_SoundController::PlayNote(int& index, int dir) {
    const std::vector<AudioClipRef>* clips = Notes(currentInstrument);
    if (clips && (index < 0 || index >= static_cast<int>(clips->size()))) index = 0;
    PlayNote(currentInstrument, index, dir);
}

void SBridge_SoundController::PlaySoundButton() {
    if (isEnabled && soundManager) soundManager->PlaySoundButton();
}
