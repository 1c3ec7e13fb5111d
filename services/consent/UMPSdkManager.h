#pragma once
// The consent step before any ad: refreshes the consent state through the second ad network's consent
// SDK, lets it show its form where one is required, and then calls InitDone exactly once, whatever the
// outcome; errors are logged and never hold up the start of the game.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"

class UMPSdkManager : public engine::Behaviour {
public:
    std::function<void()> InitDone;  // set by the splash before the check

    void CheckGDPR();
    void OnConsentInfoUpdated(std::optional<std::string> consentError);
    void OnConsentFormDismissed(std::optional<std::string> formError);

private:
    void FinishOnce();
    bool finished_ = false;
};
