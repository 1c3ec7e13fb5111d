#pragma once
// The UI root of the master scene: the lobby's screens and popups, both in-game HUDs, the win emoji and
// the loading cover, and the few operations around them. Built by the template "UiController"
// (app/UiRoot.h); each field's object is named after the field ("UiController/Loading").
#include <functional>

#include "core/player_data/PlayerDataTypes.h"
#include "engine/core/GameObject.h"

class UiPopupNewMode;
class UIPopUpTryMode;
class UIPopUpTryModeUnlock;
class UiPopupNoti;
class UiChooseAvatar;
class NavigationBar;
class LoadingCanvas;
class UIChooseLevel;
class UIInGameChallenge;
class UIInGameNormal;
class UIInGame;
class UISetting;
class UIBlindBag;
class PopupUnlockMode;
class PopupShopStamp;
namespace LobbyDecoration {
class UiTop;
}

class UiController : public engine::Behaviour {
public:
    engine::Ref<::UiPopupNewMode> UiPopupNewMode;
    engine::Ref<::UiPopupNewMode> UiPopupNewChapter;
    engine::Ref<::UIPopUpTryMode> UiPopUpTryMode;
    engine::Ref<::UIPopUpTryModeUnlock> UiPopUpTryModeUnlock;
    engine::Ref<::UiPopupNoti> uiPopupNoti;
    engine::Ref<::LobbyDecoration::UiTop> UiTop;
    engine::Ref<::UiChooseAvatar> UiChooseAvatar;
    engine::Ref<::NavigationBar> NavigationBar;
    engine::Ref<::LoadingCanvas> Loading;
    engine::Ref<::UIChooseLevel> UIChooseLevel;
    engine::Ref<::UIInGameChallenge> UIInGameChallenge;
    engine::Ref<::UIInGameNormal> UIInGameNormal;
    engine::Ref<::UIInGame> UIEmoji;
    engine::Ref<::UISetting> uISetting;
    engine::Ref<::UIBlindBag> UIBlindBag;
    engine::Ref<::PopupUnlockMode> PopupUnlockMode;
    engine::Ref<::PopupShopStamp> PopupShopStamp;
    engine::Ref<engine::Transform> odeeoIconAnchor;  // where the audio-ad icon sits in the lobby
    float finishLoadTime = 0;                        // earliest game time the cover may close

    // Called at the game controller's creation.
    void Init();
    // true: the cover animates in, actDone runs once it is fully in, and it may not close for 0.5 s of
    // game time; false: the cover closes once that moment has come.
    void OpenLoading(bool isLoading, std::function<void()> actDone = nullptr);
    void OpenChooseLevel(bool isActive);
    void OpenPopupUnlockMode(TypeModeUnlock type, std::function<void()> actUnlockDone);
    void PopupText(const std::string& textToDisplay);
    void InitAnchorOdee();

private:
    engine::Routine CloseLoadingWhenAllowed();
};
