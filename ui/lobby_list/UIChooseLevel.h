#pragma once
// The lobby's list of mini-games: rows of two tiles with the player's favourites first, and the
// challenge button that starts the campaign. It lives under the UI root for the whole run; the
// navigation bar and the challenge HUD's list button open it (UiController::OpenChooseLevel).
//
// Only games whose scene exists are listed: the game controller's base order holds no other.
#include <vector>

#include "core/LevelName.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RectTransform.h"
#include "ui/UICanvas.h"

class PopUpUnlockLevel;

class UIChooseLevel : public UICanvas {
public:
    // Preference key: 1 once the challenge button has been tapped.
    static constexpr const char* kKeyTouchChallenge = "TouchChal";

    engine::Ref<engine::Button> btnPlayChallenge;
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
    void Show(bool isShown, bool isShowAni) override;

    // Rebuilds the displayed order from the base order and shows the list from the top.
    void ResetListLevelChoose();
    // Makes room at the bottom for a banner (isHaveAds) or gives the room back.
    void SetSizeParentListGame(bool isHaveAds);
    void OnClickChallenge();
    void OnClickBtnPlay();
};
