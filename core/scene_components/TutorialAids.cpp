/*
 * Drives tutorial pointers: a hand that walks a path in an endless loop, an object shown after a
 * wait, and two objects that swap visibility on a timer. Missing object references are skipped.
 */
#include "core/scene_components/TutorialAids.h"

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"

void TutHand::Start() {
    if (paths.empty())
        for (const auto& point : listTransPoint)
            if (point) paths.push_back(point->position());
    if (!transHands || paths.empty()) return;
    // The hand starts at the first point each round and walks the rest of the way.
    transHands->SetPosition(paths.front());
    // The tween gets just the points after the first, since the hand already stands there; with a
    // single point it stays put and no tween is made.
    std::vector<engine::Vector3> rest(paths.begin() + 1, paths.end());
    if (rest.empty()) return;
    tween = engine::DOPath(transHands.get(), rest, kSpeed, engine::PathTiming::Speed)
                .SetEase(engine::Ease::Linear)
                .SetDelay(delay)
                .SetLoops(-1, engine::LoopType::Restart);
}

void TutMove::TurnOn() {
    StartRoutine(ShowLater());
}

engine::Routine TutMove::ShowLater() {
    auto wait = engine::WaitForSeconds(timeTurnOn);
    co_await wait;
    if (objMove) objMove->SetActive(true);
}

void TutStriking::Update() {
    timeDelay -= engine::Time::deltaTime;
    // The timer runs from 0.9 down to -0.9: above zero the first object's turn lasts, from zero
    // down the second's.
    if (timeDelay <= -kPeriod) {
        timeDelay = kPeriod;
        if (objTut1) objTut1->SetActive(true);
        if (objTut2) objTut2->SetActive(false);
    } else if (timeDelay <= 0) {
        if (objTut1) objTut1->SetActive(false);
        if (objTut2) objTut2->SetActive(true);
    }
}
