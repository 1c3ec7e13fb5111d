#pragma once
// The block puzzle's mode chooser: the endless mode, the level mode (loaded once its close animation
// has finished), or back to the lobby; and the badge that marks the level mode new until it is opened.
#include "engine/ui/Button.h"
#include "ui/UICanvas.h"

class DEzuzeChoseMode : public UICanvas {
public:
    static inline const std::string kHomePlacement = "inter_choose_home";

    engine::Ref<engine::Button> normalBtn;
    engine::Ref<engine::Button> challengeBtn;
    engine::Ref<engine::Button> returnBtn;

    void Start() override;
    // While the chooser is up the play behind it is not the window the back key pauses.
    void OnEnable() override;
    void OnDisable() override;
    void EnterNormalMode();
    void EnterChallengeMode();
    void OpenChallengeLevel();
    void Return();

private:
    int openChallengeListener_ = 0;  // the pending level load, while the chooser closes
};

class ButtonAdvanture : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> notificationIcon;
    bool isClickAdvanture = true;

    void Start() override;
    void OnAction();
};
