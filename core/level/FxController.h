#pragma once
// A pooled effect that puts itself away: every time its object becomes active it waits delayTime
// seconds (game time), then goes back to its pool, or is merely deactivated when it is not pooled.
#include "engine/core/GameObject.h"

class FxController : public engine::Behaviour {
public:
    bool isPooled = true;
    float delayTime = 2;
    bool isAutoDespawn = true;  // authored; the put-away does not read it

    void OnEnable() override;

private:
    engine::Routine PutAwayAfterDelay();
};
