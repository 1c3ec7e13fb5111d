#pragma once
// The tutorial hand. For now it only tells the rules whether it shows; the hand screen and its path
// come with the tutorial.
#include "engine/core/GameObject.h"

class InGameHelp : public engine::Behaviour {
public:
    bool shown = false;
    bool stopped = false;

    void ShowBasicHelp() { Show(true); }
    void Show(bool isShow) { shown = isShow; }
    void StopHelp() {
        shown = false;
        stopped = true;
    }
    void StartHelp() {}
};
