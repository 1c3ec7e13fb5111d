#pragma once
// The lobby's list of mini-games: rows of two tiles with the player's favourites first, and the
// challenge button that starts the campaign. It lives under the UI root for the whole run; the
// navigation bar and the challenge HUD's list button open it (UiController::OpenChooseLevel).
//
// Only games whose scene exists are listed: the game controller's base order holds no other.
//
// Opened over a running mini-game, the list pauses it through the UI root (UiController::HoldGameUnderList)
// and offers a way back to it; a tile started from there replaces it.
#include <vector>

#include "core/LevelName.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICanvas.h"

class PopUpUnlockLevel;
class UiController;

class UIChooseLevel : public UICanvas {
public:
    // Preference key: 1 once the challenge button has been tapped.
    static constexpr const char* kKeyTouchChallenge = "TouchChal";

    engine::Ref<engine::Button> btnPlayChallenge;
    // Back to the game the list was opened over (the challenge HUD's list button); hidden otherwise.
    engine::Ref<engine::Button> btnBackToGame;
    engine::Ref<engine::GameObject> objNotiChallenge;  // the challenge button's dot
    engine::Ref<engine::RectTransform> rectParentListGames, rectScroll;
    engine::Ref<engine::ListView> scroller;
    engine::Ref<PopUpUnlockLevel> popUpUnlockLevel;
    engine::Ref<engine::GameObject> objEmptyList;  // said instead of the list when no game is listed
    // The displayed order: the base order with the favourites moved to the front.
    std::vector<LEVEL_NAME> ListLevelChoose;
    int resetCount = 0;  // times the displayed order was rebuilt

    void Awake() override;
    void Start() override;
    void Update() override;  // the back key returns to the game beneath
    void Show(bool isShown, bool isShowAni) override;
    void OnBackPressed() override;

    // Rebuilds the displayed order from the base order and shows the list from the top.
    void ResetListLevelChoose();
    // Makes room at the bottom for a banner (isHaveAds) or gives the room back.
    void SetSizeParentListGame(bool isHaveAds);
    // Lifts the list's bottom this much more, over a banner taller than the room it makes.
    void RaiseListBottom(float extra);
    void OnClickChallenge();
    void OnClickBtnPlay();
    // Closes the list back to the game it was opened over (nothing when it covers none).
    void OnClickBackToGame();
    bool IsOverGame() const;

private:
    UiController* Root() const;
    void ApplyListBottoms();
    bool haveAds_ = false;
    float extraBottom_ = 0;
};
