#pragma once
// A source's volume as a tween, targeting the source: Tweens::Kill(source) stops it.
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween DOFade(AudioSource* source, float volume, float duration);

}  // namespace engine
