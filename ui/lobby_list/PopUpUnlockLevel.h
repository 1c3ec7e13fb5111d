#pragma once
// The lobby list's unlock-by-videos popup for a locked mini-game: it counts the videos watched toward
// the game's requirement and, once they are reached, unlocks it and offers to open it.
#include <functional>

#include "core/catalogue/DataLevel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UICanvas.h"

class PopUpUnlockLevel : public UICanvas {
public:
    engine::Ref<engine::Button> btnUnlockVideo, btnOpenGame, btnClosePopUp;
    engine::Ref<engine::Image> imgIconLevel;
    engine::Ref<engine::Text> txtIconInitials;  // written on the icon while the game has no picture
    engine::Ref<engine::Text> txtLimitLevel, txtVideo, txtVideoBtn, txtProgress;
    engine::Ref<engine::GameObject> objNewUnlock;

    int numChoose = -1;      // the game (LEVEL_NAME value)
    int numVideoUnlock = 0;  // videos watched so far
    int numListLock = 0;     // the game's entry in the catalogue's lock list
    // Run when the player opens the game; the bool is required by its callers' shape and unused.
    std::function<void(bool)> actionOpenNewLevel;

    void Awake() override;

    void Init(int numLevel, int numListLock, std::function<void(bool)> actionOpenNewLevel);
    // The video layout while videos are missing; otherwise unlocks the game and shows the open layout.
    void ResetUI();
    void OnClickBtnUnlockVideo();
    // The rewarded video was watched to the end.
    void OnRewardVideo();
    void OnClickBtnOpenGame();
    void OnClickBtnClose();

private:
    const VideoLevel* LockEntry() const;
    int NumVideoRequired() const;
    int NumLevelUnlock() const;
    bool wired_ = false;
};
