#pragma once
// The rescue offer when no shape fits: a rewarded video clears the middle rows and columns; cancel
// ends the game.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

class Rescue : public engine::Behaviour {
public:
    static inline const std::string kRevivePlacement = "video_dezuze_revive";

    engine::Ref<engine::Button> acceptBtn;
    engine::Ref<engine::Button> cancelBtn;

    void Start() override;
    void OnAccept();
    void OnCancel();
    void Close();
};
