/*
 * Runs the put-away as a routine begun on each activation, reading delayTime before the wait and
 * isPooled only after it.
 */
#include "core/level/FxController.h"

#include "core/pool/SimplePool.h"

void FxController::OnEnable() {
    StartRoutine(PutAwayAfterDelay());
}

engine::Routine FxController::PutAwayAfterDelay() {
    auto wait = engine::WaitForSeconds(delayTime);
    co_await wait;
    if (isPooled)
        SimplePool::Despawn(gameObject());
    else
        gameObject()->SetActive(false);
}
