#pragma once
// The challenge-mode HUD: the campaign level ("LEVEL n"), the button that opens the lobby list over the
// game, home, and skip, which moves the campaign on after a rewarded video.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class BtnCamera;

class UIInGameChallenge : public UICanvas {
public:
    engine::Ref<engine::Button> btnLevel, btnHome, btnSkip;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<BtnCamera> btnCamera;  // kept for the games that reach it; the HUD never shows it

    void Start() override;
    void Show(bool isShown, bool isShowAni) override;

    // Writes "LEVEL n" with the campaign's number.
    void Init();
    void ShowTxtLevel(bool isShow);
    void OnClickBtnLevel();
    void OnClickBtnHome();
    void OnClickBtnSkip();
    // The skip's rewarded video was watched to the end.
    void OnRewardSkip();

private:
    bool wired_ = false;
};
