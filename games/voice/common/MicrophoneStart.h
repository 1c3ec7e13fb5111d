#pragma once
// How every voice game starts its microphone. With the recording permission granted the microphone
// starts at once. Otherwise the game marks the coming system dialog (Helper::IsPausePermission, so the
// return from it brings no app-open ad over the game) and asks; a grant starts the microphone one frame
// later, a refusal calls the game's warning, and the game's own trigger (a tap, a button) asks again.
// One request is open at a time: a second ask while the dialog is up is dropped, so one tap that reaches
// two callers opens one dialog.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"

class MicrophoneInput;

namespace voice {

class MicrophoneStart : public engine::Behaviour {
public:
    // The game's start of voice play: it calls MicrophoneInput::Init and sets its own flags.
    std::function<void()> onEnter;
    // The game's answers to the dialog. Unset, a grant enters one frame later and a refusal only
    // remembers it; a game that sets onGranted calls EnterNextFrame itself.
    std::function<void(const std::string& permission)> onGranted;
    std::function<void(const std::string& permission)> onDenied;

    // Granted: onEnter now. Otherwise the request (Ask). True when the microphone started now.
    bool Begin();
    // The request, with the pause flag set first; false (nothing asked) while a request is open.
    bool Ask();
    // onEnter after one frame (a grant's answer arrives while the app is still coming back).
    void EnterNextFrame();

    bool IsAsking() const { return asking_; }
    bool WasRefused() const { return refused_; }
    static bool IsGranted();

private:
    engine::Routine EnterAfterFrame();
    bool asking_ = false;
    bool refused_ = false;
};

}  // namespace voice
