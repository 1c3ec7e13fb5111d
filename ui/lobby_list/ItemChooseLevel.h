#pragma once
// One tile of the lobby list: the game's icon and name, a heart on favourites, a HOT or NEW badge, and
// a video badge over a grey icon while the game is locked. A tap starts an open game in normal mode or
// offers a locked one for videos. The list reuses tiles as it scrolls: Init fills a tile anew, and the
// tile's object takes the game's member name ("LVL_TAP_BOBA") so scripts find a game's tile by path.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/Theme.h"

class UIChooseLevel;

class ItemChooseLevel : public engine::Behaviour {
public:
    // Seconds before the first-return hand shows on the third tile.
    static constexpr float kDelayTutHand = 3;
    static constexpr engine::Color kTintLocked = Theme::kTintLocked;
    static constexpr engine::Color kTintOpen = Theme::kPaper;

    engine::Ref<engine::Button> btnChoose, btnHeart;
    engine::Ref<engine::Image> iconBtn;
    engine::Ref<engine::Text> txtNameGame;
    engine::Ref<engine::Text> txtIconInitials;  // written on the icon while the game has no picture
    engine::Ref<engine::GameObject> objHot, objNew, objVideo, objTutHand;
    engine::Ref<UIChooseLevel> uiChooseLevel;  // whose displayed order the tile shows

    int numChoose = -1;    // the tile's game (LEVEL_NAME value)
    int numBtn = -1;       // its place in the displayed order
    bool isVideo = false;  // locked: unlocked by videos
    int numListLock = 0;   // its entry in the catalogue's lock list
    bool isDelayTutHand = false;
    engine::Color colorIcon = kTintOpen;  // the icon's tint: grey while locked

    void Awake() override;

    // Fills the tile from place `numBtn` of the displayed order.
    void Init(int numBtn);
    void OnClickChangeLevel();
    // Starts the tile's game in normal mode; isShowAds: the start from the list may show an interstitial.
    void CallBackChooseLvl(bool isShowAds);
    // The heart shows on favourites only: a tap takes the game off the favourites.
    void OnClickBtnHeart();
    void CheckShowAdsUiChooseLevel();
    // Schedules the come-back reminders.
    void SendNoti();

private:
    void InitTutHand();
    void InitLock();
    void InitBadges();
    bool wired_ = false;
};
