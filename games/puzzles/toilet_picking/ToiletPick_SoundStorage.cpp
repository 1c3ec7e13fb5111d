/*
 * Picks a random relief or wrong clip from the storage's lists, and plays a clip once, silently
 * skipping a null clip or player.
 */
#include "games/puzzles/toilet_picking/ToiletPick_SoundStorage.h"

#include "core/sound/SoundAll.h"
#include "engine/util/Random.h"

AudioClipRef ToiletPick_SoundStorage::GetReliefSound() const {
    return engine::Random::Pick(reliefSounds);
}

AudioClipRef ToiletPick_SoundStorage::GetWrongSound() const {
    return engine::Random::Pick(wrongSounds);
}

void ToiletPick_SoundStorage::PlayOnce(const AudioClipRef& clip) const {
    if (clip && player) player->PlayFxSound(clip);
}
