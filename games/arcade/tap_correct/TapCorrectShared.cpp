#include "games/arcade/tap_correct/TapCorrectShared.h"

#include <cmath>
#include <limits>
#include <memory>

#include "engine/driver/Probes.h"
#include "engine/prefs/Prefs.h"

namespace tap_correct {

float PlanarDistance(const engine::Transform& a, const engine::Transform& b) {
    engine::Vector3 p = a.position(), q = b.position();
    return std::hypot(p.x - q.x, p.y - q.y);
}

engine::TweenAnimation* AddSwing(engine::GameObject* object, const TapToolPath& path, bool autoPlay) {
    auto* swing = object->AddComponent<engine::TweenAnimation>();
    swing->kind = engine::TweenAnimationKind::LocalMove;
    swing->from = path.from;
    swing->to = path.to;
    swing->duration = path.duration;
    swing->ease = path.ease;
    swing->loops = -1;
    swing->loopType = path.loopType;
    swing->autoPlay = autoPlay;
    return swing;
}

void ShowHintForMode(engine::GameObject* hint, minigame::PlayMode mode, const std::string& saveWin) {
    if (!hint) return;
    const bool hidden = mode == minigame::PlayMode::NORMAL ||
                        (mode == minigame::PlayMode::CHALLENGE && engine::Prefs::GetInt(saveWin, 0) == 1);
    if (hidden) hint->SetActive(false);
}

void PublishAimProbes(const engine::Object& owner, AimReaders readers) {
    auto shared = std::make_shared<AimReaders>(std::move(readers));
    auto distance = [shared]() -> double {
        const engine::Transform *judged = shared->judged(), *target = shared->target();
        if (!judged || !target) return std::numeric_limits<double>::infinity();
        return PlanarDistance(*judged, *target);
    };
    engine::Probes::Publish(owner, "distance", [distance] { return engine::ProbeValue{distance()}; });
    engine::Probes::Publish(owner, "hit_radius",
                            [shared] { return engine::ProbeValue{static_cast<double>(shared->radius())}; });
    engine::Probes::Publish(owner, "aim", [shared, distance] {
        return engine::ProbeValue{distance() / static_cast<double>(shared->radius())};
    });
    engine::Probes::Publish(owner, "state",
                            [shared] { return engine::ProbeValue{std::string(shared->state())}; });
}

const char* PlayState(bool isStopGame, bool isGameDone) {
    if (isGameDone) return "over";
    return isStopGame ? "busy" : "aiming";
}

}  // namespace tap_correct
