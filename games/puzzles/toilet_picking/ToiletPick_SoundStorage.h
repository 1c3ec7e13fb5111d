#pragma once
// Toilet picking's clips: the flush at a level's start, the music, the plunger, a jump, and the sighs of
// relief and the groans a guest gives when it is seated well or badly.
#include <vector>

#include "core/sound/SoundData.h"
#include "engine/core/GameObject.h"

class SoundAll;

class ToiletPick_SoundStorage : public engine::Behaviour {
public:
    AudioClipRef flush, bgm, plung, npcJump;
    std::vector<AudioClipRef> reliefSounds, wrongSounds;
    engine::Ref<SoundAll> player;  // the scene's effect source (silent while sound is off)

    AudioClipRef GetReliefSound() const;
    AudioClipRef GetWrongSound() const;
    void PlayOnce(const AudioClipRef& clip) const;
};
