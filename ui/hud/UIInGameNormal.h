#pragma once
// The normal-mode HUD over a mini-game: home, the favourite heart, the next button showing the next
// game's icon (the following game of the lobby's base order, wrapping), the camera toggle, and the two
// side panels a mini-game may hide. Heart changes are reported when the player leaves the game.
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class BtnCamera;

class UIInGameNormal : public UICanvas {
public:
    engine::Ref<engine::Button> btnHome, btnHeart, btnNextLevel;
    engine::Ref<engine::Image> iconNextLevel;
    engine::Ref<engine::Text> txtIconNextInitials;  // written on the next icon while it has no picture
    engine::Ref<engine::Text> txtHeartGlyph;        // the heart drawn while its pictures are missing
    engine::Ref<engine::TweenAnimation> doScaleBtnNext;
    engine::Ref<BtnCamera> btnCamera;
    engine::Ref<engine::GameObject> txtMoveTopList;
    engine::Ref<engine::GameObject> objLeftSide, objRightSide;

    int levelNext = 0;             // place in the base order of the game next leads to
    bool isNextLevel = false;      // next was used during this opening
    bool isHeartLevel = false;     // the current game is a favourite
    bool isFirstLove = false;      // ... as it was when the HUD opened
    bool isClickBtnHeart = false;  // the last heart tap switched the favourite on
    int levelHeart = -1;           // the game the two heart flags above belong to
    int heartChecks = 0;           // times a leave reported the heart

    void Start() override;
    void OnDestroy() override;
    void Show(bool isShown, bool isShowAni) override;

    void InitHeart();
    void SetupNextLevel();
    void ActiveLeftSide(bool isActive);
    void ActiveRightSide(bool isActive);
    // Reports a changed favourite for the game being left.
    void CheckHeartNew();
    // Goes on to the next game; the bool is required by the unlock popup's callback and unused.
    void ChangeNextLevel(bool isFake);

    void OnClickBtnHome();
    void OnClickBtnNextLevel();
    void OnClickBtnHeart();

private:
    void SetHeartSprite(int index);
    void LayOutButtons(int levelNow);
    bool wired_ = false;
};
