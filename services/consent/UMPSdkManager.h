#pragma once
// The consent step before any ad. The splash hands it its start-up continuation (InitDone) and asks it
// to check: it has the consent SDK refresh the consent information, lets it show its form where one is
// required, and then calls InitDone exactly once, whatever the outcome; errors are logged and never
// hold up the start of the game. Ads are then requested under whatever consent state the SDK holds.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"

class UMPSdkManager : public engine::Behaviour {
public:
    std::function<void()> InitDone;  // set by the splash before the check

    void CheckGDPR();
    // The SDK's answers. Each is taken once, at its step: a repeated or late answer is ignored.
    void OnConsentInfoUpdated(std::optional<std::string> consentError);
    void OnConsentFormDismissed(std::optional<std::string> formError);

    bool IsDone() const { return step_ == Step::Done; }

private:
    enum class Step { Idle, Updating, ShowingForm, Done };
    void Finish();
    Step step_ = Step::Idle;
};
