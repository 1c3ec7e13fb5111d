/*
 * Wraps the source's volume getter and setter in a float tween that targets it.
 */
#include "engine/tween/AudioTweens.h"

namespace engine {

Tween DOFade(AudioSource* source, float volume, float duration) {
    return Tweens::To<float>(
        source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, volume,
        duration);
}

}  // namespace engine
