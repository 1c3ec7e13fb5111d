/*
 * Holds small helpers that keep no state between calls: gauge and label values, the knock-back
 * tweens and the probe publishing. The caller passes in its own numbers and objects, and a missing
 * gauge, road, camera or probe is skipped.
 */
#include "games/voice/common/VoiceKit.h"

#include <algorithm>

#include "core/scene_components/CameraMotion.h"
#include "engine/tween/TransformTweens.h"
#include "games/common/MiniGame.h"

namespace voice {

float GaugeFill(float value, float divisor) {
    // Written as a negated test so that a NaN divisor also gives an empty gauge. With a divisor of
    // 2.5, a value of 1 fills 0.4 and a value of 3 is cut to 1.
    if (!(divisor > 0)) return 0;
    return std::clamp(value / divisor, 0.f, 1.f);
}

void FillGauge(engine::Image* gauge, float value, float divisor) {
    if (gauge) gauge->fillAmount = GaugeFill(value, divisor);
}

std::string LevelText(int counter) {
    return "LEVEL " + std::to_string(counter + 1);
}

std::string ModeText(const std::string& modeName) {
    const std::string game = minigame::ModeName();
    return modeName.empty() ? game : game + "_" + modeName;
}

void PlayKnockBack(engine::Transform* road, CameraFollow* follow, const KnockBack& knock) {
    if (road) {
        engine::DOLocalMove(road, road->localPosition() + engine::Vector3{0, 0, knock.distance},
                            knock.roadSeconds)
            .SetEase(engine::Ease::OutQuad)
            .SetTarget(road);
    }
    if (!follow) return;
    // Following stops before the slide starts, so the follower does not move the camera against
    // the tween; the completion callback turns it back on if the follower still exists.
    follow->isFollow = false;
    engine::Transform* camera = follow->transform();
    engine::Ref<CameraFollow> followRef(follow);
    engine::DOLocalMove(camera, camera->localPosition() + engine::Vector3{0, 0, KnockBack::kCameraRise},
                        knock.cameraSeconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(camera)
        .OnComplete([followRef] {
            if (CameraFollow* live = followRef.get()) live->isFollow = true;
        });
}

void PublishVoiceProbes(const engine::Object& owner, VoiceProbes probes) {
    // Each reader is copied into its closure, because `probes` is a parameter and is gone once
    // this function returns.
    if (probes.mic)
        engine::Probes::Publish(owner, "mic", [read = probes.mic] { return engine::ProbeValue{double(read())}; });
    if (probes.level)
        engine::Probes::Publish(owner, "level",
                                [read = probes.level] { return engine::ProbeValue{double(read())}; });
    if (probes.state)
        engine::Probes::Publish(owner, "state", [read = probes.state] { return engine::ProbeValue{read()}; });
}

}  // namespace voice
