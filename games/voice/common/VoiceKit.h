#pragma once
// The pieces every voice game shares, each fed with the game's own numbers: the loudness gauge, the
// level line, the analytics mode text, the knock-back of the road, and the probes scripts read.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/driver/Probes.h"
#include "engine/ui/Image.h"

class CameraFollow;
class MicrophoneInput;

namespace voice {

// The gauge's fill for a scaled loudness: value / divisor, held to 0..1 (a divisor of 0 or less: empty).
float GaugeFill(float value, float divisor);
// Sets a filled image's fill that way; nothing without an image.
void FillGauge(engine::Image* gauge, float value, float divisor);

// "LEVEL n" for a 0-based stored counter: the player's first level is "LEVEL 1".
std::string LevelText(int counter);

// The level events' mode text: the game's id name, and "{0}_{1}" with the mode's name where the game
// has modes or control types (an empty mode name gives the id name alone).
std::string ModeText(const std::string& modeName = {});

// A knock-back: the road slides `distance` along +z (away from the player) over `roadSeconds`, eased
// out-quad; meanwhile the camera stops following, moves 2 units along +z over `cameraSeconds`, linear,
// and then follows again.
struct KnockBack {
    float distance = 0;
    float roadSeconds = 0.3f;
    float cameraSeconds = 0.3f;
    static constexpr float kCameraRise = 2;
};
void PlayKnockBack(engine::Transform* road, CameraFollow* follow, const KnockBack& knock);

// The probes every voice game publishes: `mic` (this frame's raw loudness, 0 to 1), `level` (the game's
// scaled value of it) and `state` (the game's phase). They go with `owner`.
struct VoiceProbes {
    std::function<float()> mic;
    std::function<float()> level;
    std::function<std::string()> state;
};
void PublishVoiceProbes(const engine::Object& owner, VoiceProbes probes);

}  // namespace voice
